#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace QOR {

enum class ViewResult : std::int32_t {
  ShowSuccess = 0,
  BusinessCompleted = 1,
  BusinessFailed = 2,
  Destroy = 3,
};

using ViewResultCallback = std::function<void(ViewResult)>;

class IGGRoot;

// What a root needs of every view, whatever its class.
class IGGView {
 public:
  virtual ~IGGView() = default;
  virtual std::uint32_t SerialId() const = 0;
  virtual const std::string& AddressName() const = 0;
  virtual int Depth() const = 0;
  virtual bool Cache() const = 0;
  virtual engine::GameObject* Context() const = 0;
  // Null once the root is gone.
  virtual IGGRoot* Root() const = 0;
  virtual void SetDepth(int depth) = 0;
  virtual void Close() = 0;
  virtual void Init(IGGRoot* root, std::uint32_t serialId, std::string addressName, ViewResultCallback callback) = 0;
};

// The add operations are typed templates on ZEMORA_GGRoot, so they are not
// part of this interface.
class IGGRoot {
 public:
  virtual ~IGGRoot() = default;
  virtual int ChildrenCount() const = 0;
  virtual engine::GameObject* Context() const = 0;
  virtual void RemoveView(IGGView* view) = 0;
};

// One queued request; the head of a root's queue is the view showing.
struct ViewOpenArgs {
  std::string typeName;
  std::string addressName;
  std::uint32_t serialId = 0;
  ViewResultCallback callback;
  std::function<void(IGGView*)> onDidShow;
};

}  // namespace QOR
