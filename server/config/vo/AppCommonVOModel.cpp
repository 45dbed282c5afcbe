#include "server/config/vo/AppCommonVOModel.h"

#include "server/config/statics/AppCommonVOStatic.h"
#include "server/config/statics/VOStaticUtil.h"
#include "services/text/StringExtend.h"

void AppCommonVOModel::InitVOStatic() {
    using Key = AppCommonVOStaticKey;
    using Static = AppCommonVOStatic;
    Static::InviteReward = StringExtend::ToInt(VOStaticUtil::RowText(*this, Key::InviteReward));
    Static::PropConsumeCredit = StringExtend::ToInt(VOStaticUtil::RowText(*this, Key::PropConsumeCredit));
    Static::GoldBlockPercent = StringExtend::ToFloat(VOStaticUtil::RowText(*this, Key::GoldBlockPercent));
    Static::GoldBlockLimit = StringExtend::ToInt(VOStaticUtil::RowText(*this, Key::GoldBlockLimit));
    Static::GoldBlockReward = StringExtend::ToInt(VOStaticUtil::RowText(*this, Key::GoldBlockReward));
    Static::ShareContentWhiteList = VOStaticUtil::RowText(*this, Key::ShareContentWhiteList);
    Static::ShareContentBlackList = VOStaticUtil::RowText(*this, Key::ShareContentBlackList);
    Static::ShareContentPayPalTrial = VOStaticUtil::RowText(*this, Key::ShareContentPayPalTrial);
    Static::PrivacyPolicyLink = VOStaticUtil::RowText(*this, Key::PrivacyPolicyLink);
    Static::ShowBanner = StringExtend::ToInt(VOStaticUtil::RowText(*this, Key::ShowBanner));
    Static::CanShowInterstitial = StringExtend::ToFloat(VOStaticUtil::RowText(*this, Key::CanShowInterstitial));
}
