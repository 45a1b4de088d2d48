/*
 * Defines the page events twice over: as an interface to implement and as a set of optional
 * functions with the same parameters. H5AdInteractionListener joins the two by running the
 * matching function inside each override. A new event therefore needs a method, a field and an
 * override there.
 */
#pragma once
#include <functional>
#include <string>

namespace QOR {

// What an H5 page reports, one call per page event.
class IAdInteractionListener {
 public:
  // Virtual so that deleting a listener through this interface also destroys the implementing
  // class's members.
  virtual ~IAdInteractionListener() = default;
  virtual void OnPageClick(int count) = 0;
  virtual void OnPageError(const std::string& originalUrl, const std::string& errorUrl) = 0;
  virtual void OnPageJump(const std::string& jumpUrl) = 0;
  virtual void OnPageGooglePlayJump(const std::string& jumpUrl) = 0;
  virtual void OnPageRefresh(const std::string& refreshUrl) = 0;
  virtual void OnPageStart() = 0;
  virtual void OnPageLoad() = 0;
  virtual void OnPageClose(bool isReward, bool isDouble) = 0;
  virtual void OnStayShow() = 0;
  virtual void OnStayClick() = 0;
  virtual void OnStayDismiss() = 0;
  virtual void OnDoubleShow() = 0;
  virtual void OnDoubleGoClick() = 0;
  virtual void OnDoubleGiveUpClick() = 0;
};

// The optional action of each page event.
struct MXH5AdInteraction {
  // A field left empty is skipped by the listener, so set only the actions that matter.
  std::function<void(int)> onPageClick;
  // Takes the original address first, then the failing one; both are strings, so a swap would
  // still compile.
  std::function<void(const std::string&, const std::string&)> onPageError;
  std::function<void(const std::string&)> onPageJump;
  std::function<void(const std::string&)> onPageGooglePlayJump;
  std::function<void(const std::string&)> onPageRefresh;
  std::function<void()> onPageStart;
  std::function<void()> onPageLoad;
  // Takes isReward, then isDouble.
  std::function<void(bool, bool)> onPageClose;
  std::function<void()> onStayShow;
  std::function<void()> onStayClick;
  std::function<void()> onStayDismiss;
  std::function<void()> onDoubleShow;
  std::function<void()> onDoubleGoClick;
  std::function<void()> onDoubleGiveUpClick;
};

}  // namespace QOR
