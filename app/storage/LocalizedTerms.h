#pragma once
#include <string>

namespace zemora {

// The terms that code, not a view template, puts on screen: each accessor
// looks its term path up in the current language on every call.
struct LocalizedTerms {
  struct LoadingUI {
    static std::string LoadingTip1();
    static std::string LoadingTip2();
    static std::string LoadingTip3();
    static std::string LoadingTip4();
    static std::string LoadingTip5();
    static std::string LoadingTip6();
    static std::string LoadingTip7();
    static std::string LoadingTip8();
  };
  struct Toast {
    static std::string LoadAdFail();
    static std::string IncorrectAccountFormat();
    static std::string VerificationCodeError();
    static std::string WithdrawalTaskNotCompleted();
  };
  struct Script {
    static std::string WithdrawGuideTips();
  };
  struct WithdrawCondition {
    static std::string Collect();
    static std::string Login();
    static std::string Watch();
  };
  struct WithdrawView {
    static std::string ApprovingTips();
  };
  struct WithdrawMulConfirmView {
    static std::string Tips();
  };
  struct TopToast {
    static std::string WithdrawlTips();
  };
  struct CollectView {
    static std::string H5BtnMin();
  };
  struct SlotIllustrateView {
    static std::string Tips();
  };
  struct GuideMoreView {
    static std::string Tips0();
  };
};

}  // namespace zemora
