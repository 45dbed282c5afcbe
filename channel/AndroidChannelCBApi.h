#pragma once
// The channel's component on "[Channel]": it makes the native calls of the Android channel (a method of the
// current activity named "<ApiPrefix>_<operation>") and receives the Android side's answers, which arrive as
// engine messages by name with one text. Each entry turns its message into a ChannelRawMsg id and posts it with
// a payload on ChannelDispatcher, whose next frame step delivers it to the program's listeners.
//
// Entries whose text carries a sign-in token, a phone number, personal data or a purchase log their name and
// the text's length only. An entry that cannot read its text (a boolean that is not "true" or "false") logs an
// error and posts nothing. The entries only log, read the network state and post, so any thread may call them.
#include <string>

#include "framework/launcher/AppProjectInfo.h"
#include "platform/engine/Behaviour.h"
#include "platform/native/JavaObject.h"

class AndroidChannelCBApi : public engine::Behaviour {
public:
    // The product word that begins every native channel method name; the start-up chain writes it again.
    static inline std::string ApiPrefix = AppProjectInfo::SDKApiPrefix;

    // The engine's Android player class, and the current activity read from its static field; bound when the
    // component wakes on Android, null elsewhere.
    std::string className;
    native::JavaObject androidClass;
    native::JavaObject androidObject;

    AndroidChannelCBApi();
    void Awake() override;

    // Calls "<ApiPrefix>_<apiFunc>" on the activity with the boxed arguments in order. Off the device there is
    // no activity: runtime::NullReferenceException. A method the Android side lacks or that fails:
    // native::JavaException. Both reach the caller.
    void CallVoidApi(const std::string& apiFunc, const native::JavaArgs& args = {});
    // The same for methods with a result; T is bool, int32_t or std::string.
    template <typename T>
    T CallReturnApi(const std::string& apiFunc, const native::JavaArgs& args = {}) {
        return Activity().Call<T>(MethodName(apiFunc), args);
    }

    // Callback entries, by their message names.
    void onAccountKitMobile(const std::string& mobile);
    void onLoginBindToken(const std::string& json);
    void onAndroidLifecycleListener(const std::string& state);
    void shareSuccess(const std::string& isSuccess);
    void networkStatusChanged(const std::string& isConnected);
    void onFirebaseToken(const std::string& token);
    void updatePersonInfo(const std::string& json);
    void updateAppLists(const std::string& json);
    void sendAdwords();
    void onInterstitialAdClose(const std::string& name);
    void onVideoAdLoadStart(const std::string& name);
    void onVideoAdLoaded(const std::string& name);
    void onVideoAdFaiToLoaded(const std::string& name);
    void onVideoAdOpen(const std::string& name);
    void onVideoAdClick(const std::string& name);
    void onVideoAdRewarded(const std::string& name);
    void onVideoAdClosed(const std::string& name);
    void onAdEvent(const std::string& json);
    void onHandlePurchase(const std::string& json);

    // "true" or "false" in any case with blanks around; nothing for any other text.
    static bool TryParseBool(const std::string& text, bool& value);

private:
    static void RegisterEntries();
    static std::string MethodName(const std::string& apiFunc);
    const native::JavaObject& Activity() const;
};
