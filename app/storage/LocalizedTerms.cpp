/*
 * Maps named accessors to fixed term paths and hands each path to the localization manager through
 * one small helper. Nothing is kept between calls, so a string that a caller has stored stays in
 * the language it was fetched in until the caller asks again. A path is a lookup key, not display
 * text, and must match the term table letter for letter; the build checks the accessor's name but
 * not the path.
 */
#include "app/storage/LocalizedTerms.h"

#include "engine/text/LocalizationManager.h"

namespace zemora {
namespace {

// The single route to the localization manager: a change here reaches all the accessors below.
std::string Term(const char* path) { return engine::LocalizationManager::GetTranslation(path); }

}  // namespace

std::string LocalizedTerms::LoadingUI::LoadingTip1() { return Term("Script/LoadingUI/LoadingTip1"); }
std::string LocalizedTerms::LoadingUI::LoadingTip2() { return Term("Script/LoadingUI/LoadingTip2"); }
std::string LocalizedTerms::LoadingUI::LoadingTip3() { return Term("Script/LoadingUI/LoadingTip3"); }
std::string LocalizedTerms::LoadingUI::LoadingTip4() { return Term("Script/LoadingUI/LoadingTip4"); }
std::string LocalizedTerms::LoadingUI::LoadingTip5() { return Term("Script/LoadingUI/LoadingTip5"); }
std::string LocalizedTerms::LoadingUI::LoadingTip6() { return Term("Script/LoadingUI/LoadingTip6"); }
std::string LocalizedTerms::LoadingUI::LoadingTip7() { return Term("Script/LoadingUI/LoadingTip7"); }
std::string LocalizedTerms::LoadingUI::LoadingTip8() { return Term("Script/LoadingUI/LoadingTip8"); }

std::string LocalizedTerms::Toast::LoadAdFail() { return Term("Script/Toast/LoadAdFail"); }
std::string LocalizedTerms::Toast::IncorrectAccountFormat() { return Term("Script/Toast/IncorrectAccountFormat"); }
std::string LocalizedTerms::Toast::VerificationCodeError() { return Term("Script/Toast/VerificationCodeError"); }
std::string LocalizedTerms::Toast::WithdrawalTaskNotCompleted() {
  return Term("Script/Toast/WithdrawalTaskNotCompleted");
}

// Sits directly under Script/, with no view name in between.
std::string LocalizedTerms::Script::WithdrawGuideTips() { return Term("Script/WithdrawGuideTips"); }

// The path nests these three under WithdrawView, although the struct is a sibling of WithdrawView:
// the accessor's name alone does not give the path.
std::string LocalizedTerms::WithdrawCondition::Collect() { return Term("Script/WithdrawView/Conditon/Collect"); }
std::string LocalizedTerms::WithdrawCondition::Login() { return Term("Script/WithdrawView/Conditon/Login"); }
std::string LocalizedTerms::WithdrawCondition::Watch() { return Term("Script/WithdrawView/Conditon/Watch"); }

std::string LocalizedTerms::WithdrawView::ApprovingTips() { return Term("Script/WithdrawView/ApprovingTips"); }
std::string LocalizedTerms::WithdrawMulConfirmView::Tips() { return Term("Script/WithdrawMulConfirmView/Tips"); }
std::string LocalizedTerms::TopToast::WithdrawlTips() { return Term("Script/TopToast/WithdrawlTips"); }
std::string LocalizedTerms::CollectView::H5BtnMin() { return Term("Script/CollectView/H5BtnMin"); }
std::string LocalizedTerms::SlotIllustrateView::Tips() { return Term("Script/SlotIllustrateView/Tips"); }
std::string LocalizedTerms::GuideMoreView::Tips0() { return Term("Script/GuideMoreView/Tips0"); }

}  // namespace zemora
