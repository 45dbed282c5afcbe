/*
 * Gives event senders one place for the exact strings that Facebook matches on. A sender picks one
 * event name, fills a map keyed by the parameter names and hands both to the channel manager, as
 * FBStatisticUtil does. Each constant is an inline static string, so all files that include the
 * header share one object. A misspelt value still compiles and would simply be counted as a
 * different, custom event.
 */
#pragma once
// Event and parameter names of the Facebook App Events standard, with the standard's values.
#include <string>

// The member names and their values are worded differently, so one can't be derived from the
// other: EVENT_NAME_VIEWED_CONTENT is "fb_mobile_content_view", not "fb_mobile_viewed_content".
class FBStatisticConst {
public:
    // Event names.
    static inline const std::string EVENT_NAME_ACTIVATED_APP = "fb_mobile_activate_app";
    static inline const std::string EVENT_NAME_DEACTIVATED_APP = "fb_mobile_deactivate_app";
    // In spite of its prefix, Facebook's SDK uses this as a parameter key on the deactivation
    // event, holding the number of interruptions.
    static inline const std::string EVENT_NAME_SESSION_INTERRUPTIONS = "fb_mobile_app_interruptions";
    // Likewise a parameter key of the deactivation event in Facebook's SDK.
    static inline const std::string EVENT_NAME_TIME_BETWEEN_SESSIONS = "fb_mobile_time_between_sessions";
    static inline const std::string EVENT_NAME_COMPLETED_REGISTRATION = "fb_mobile_complete_registration";
    static inline const std::string EVENT_NAME_VIEWED_CONTENT = "fb_mobile_content_view";
    static inline const std::string EVENT_NAME_SEARCHED = "fb_mobile_search";
    // The rating itself is the event's value to sum; EVENT_PARAM_MAX_RATING_VALUE tells the scale
    // it is measured on.
    static inline const std::string EVENT_NAME_RATED = "fb_mobile_rate";
    static inline const std::string EVENT_NAME_COMPLETED_TUTORIAL = "fb_mobile_tutorial_completion";
    static inline const std::string EVENT_NAME_PUSH_TOKEN_OBTAINED = "fb_mobile_obtain_push_token";
    static inline const std::string EVENT_NAME_ADDED_TO_CART = "fb_mobile_add_to_cart";
    static inline const std::string EVENT_NAME_ADDED_TO_WISHLIST = "fb_mobile_add_to_wishlist";
    // Goes with EVENT_PARAM_NUM_ITEMS and EVENT_PARAM_PAYMENT_INFO_AVAILABLE.
    static inline const std::string EVENT_NAME_INITIATED_CHECKOUT = "fb_mobile_initiated_checkout";
    static inline const std::string EVENT_NAME_ADDED_PAYMENT_INFO = "fb_mobile_add_payment_info";
    // The amount means little without EVENT_PARAM_CURRENCY beside it.
    static inline const std::string EVENT_NAME_PURCHASED = "fb_mobile_purchase";
    // FBStatisticUtil::AchieveLevelEvent sends this with EVENT_PARAM_LEVEL as its single
    // parameter.
    static inline const std::string EVENT_NAME_ACHIEVED_LEVEL = "fb_mobile_level_achieved";
    static inline const std::string EVENT_NAME_UNLOCKED_ACHIEVEMENT = "fb_mobile_achievement_unlocked";
    // FBStatisticUtil::SpendCreditsEvent sends this with a content type, a content id and the
    // total as the value to sum.
    static inline const std::string EVENT_NAME_SPENT_CREDITS = "fb_mobile_spent_credits";
    // From here to EVENT_NAME_AD_CLICK the standard uses plain capitalised names. Adding the
    // "fb_mobile_" prefix for uniformity would turn them into custom events.
    static inline const std::string EVENT_NAME_CONTACT = "Contact";
    static inline const std::string EVENT_NAME_CUSTOMIZE_PRODUCT = "CustomizeProduct";
    static inline const std::string EVENT_NAME_DONATE = "Donate";
    static inline const std::string EVENT_NAME_FIND_LOCATION = "FindLocation";
    static inline const std::string EVENT_NAME_SCHEDULE = "Schedule";
    static inline const std::string EVENT_NAME_START_TRIAL = "StartTrial";
    static inline const std::string EVENT_NAME_SUBMIT_APPLICATION = "SubmitApplication";
    static inline const std::string EVENT_NAME_SUBSCRIBE = "Subscribe";
    static inline const std::string EVENT_NAME_AD_IMPRESSION = "AdImpression";
    static inline const std::string EVENT_NAME_AD_CLICK = "AdClick";
    // The live-streaming events carry the prefix "fb_sdk_" in place of "fb_mobile_".
    static inline const std::string EVENT_NAME_LIVE_STREAMING_START = "fb_sdk_live_streaming_start";
    static inline const std::string EVENT_NAME_LIVE_STREAMING_STOP = "fb_sdk_live_streaming_stop";
    static inline const std::string EVENT_NAME_LIVE_STREAMING_PAUSE = "fb_sdk_live_streaming_pause";
    static inline const std::string EVENT_NAME_LIVE_STREAMING_RESUME = "fb_sdk_live_streaming_resume";
    static inline const std::string EVENT_NAME_LIVE_STREAMING_ERROR = "fb_sdk_live_streaming_error";
    static inline const std::string EVENT_NAME_LIVE_STREAMING_UPDATE_STATUS = "fb_sdk_live_streaming_update_status";
    // Describes one catalogue product through the EVENT_PARAM_PRODUCT_ keys below.
    static inline const std::string EVENT_NAME_PRODUCT_CATALOG_UPDATE = "fb_mobile_catalog_update";

    // Parameter names and values.
    static inline const std::string EVENT_PARAM_LIVE_STREAMING_PREV_STATUS = "live_streaming_prev_status";
    // The status after a change; EVENT_PARAM_LIVE_STREAMING_PREV_STATUS holds the one before it.
    static inline const std::string EVENT_PARAM_LIVE_STREAMING_STATUS = "live_streaming_status";
    static inline const std::string EVENT_PARAM_LIVE_STREAMING_ERROR = "live_streaming_error";
    // Takes a three-letter ISO 4217 code such as "USD".
    static inline const std::string EVENT_PARAM_CURRENCY = "fb_currency";
    static inline const std::string EVENT_PARAM_REGISTRATION_METHOD = "fb_registration_method";
    static inline const std::string EVENT_PARAM_CONTENT_TYPE = "fb_content_type";
    // Takes a JSON text that describes the items, where EVENT_PARAM_CONTENT_ID takes just their
    // ids.
    static inline const std::string EVENT_PARAM_CONTENT = "fb_content";
    static inline const std::string EVENT_PARAM_CONTENT_ID = "fb_content_id";
    static inline const std::string EVENT_PARAM_SEARCH_STRING = "fb_search_string";
    // Takes EVENT_PARAM_VALUE_YES or EVENT_PARAM_VALUE_NO.
    static inline const std::string EVENT_PARAM_SUCCESS = "fb_success";
    // The top of the rating scale, for example 5 when the player gives up to five stars.
    static inline const std::string EVENT_PARAM_MAX_RATING_VALUE = "fb_max_rating_value";
    // Another yes-or-no parameter, with the same two values as EVENT_PARAM_SUCCESS.
    static inline const std::string EVENT_PARAM_PAYMENT_INFO_AVAILABLE = "fb_payment_info_available";
    static inline const std::string EVENT_PARAM_NUM_ITEMS = "fb_num_items";
    static inline const std::string EVENT_PARAM_LEVEL = "fb_level";
    static inline const std::string EVENT_PARAM_DESCRIPTION = "fb_description";
    static inline const std::string EVENT_PARAM_SOURCE_APPLICATION = "fb_mobile_launch_source";
    // This and the next constant are values, not keys. They are the texts "1" and "0", so a bool
    // written as "true" would not match them.
    static inline const std::string EVENT_PARAM_VALUE_YES = "1";
    static inline const std::string EVENT_PARAM_VALUE_NO = "0";
    static inline const std::string EVENT_PARAM_AD_TYPE = "ad_type";
    static inline const std::string EVENT_PARAM_ORDER_ID = "fb_order_id";
    // The leading underscore belongs to the key. FBStatisticUtil does not put it in its map: it
    // gives the number to the channel manager as a separate argument.
    static inline const std::string EVENT_PARAM_VALUE_TO_SUM = "_valueToSum";
    // The five labels are free text for grouping products; the digit is part of the key.
    static inline const std::string EVENT_PARAM_PRODUCT_CUSTOM_LABEL_0 = "fb_product_custom_label_0";
    static inline const std::string EVENT_PARAM_PRODUCT_CUSTOM_LABEL_1 = "fb_product_custom_label_1";
    static inline const std::string EVENT_PARAM_PRODUCT_CUSTOM_LABEL_2 = "fb_product_custom_label_2";
    static inline const std::string EVENT_PARAM_PRODUCT_CUSTOM_LABEL_3 = "fb_product_custom_label_3";
    static inline const std::string EVENT_PARAM_PRODUCT_CUSTOM_LABEL_4 = "fb_product_custom_label_4";
    static inline const std::string EVENT_PARAM_PRODUCT_CATEGORY = "fb_product_category";
    // App links come in one group per platform, each with a link, an app identity and an app name.
    // The iOS group covers both device kinds, while the iPhone and iPad groups apply to one each.
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IOS_URL = "fb_product_applink_ios_url";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IOS_APP_STORE_ID =
        "fb_product_applink_ios_app_store_id";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IOS_APP_NAME = "fb_product_applink_ios_app_name";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IPHONE_URL = "fb_product_applink_iphone_url";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IPHONE_APP_STORE_ID =
        "fb_product_applink_iphone_app_store_id";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IPHONE_APP_NAME = "fb_product_applink_iphone_app_name";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IPAD_URL = "fb_product_applink_ipad_url";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IPAD_APP_STORE_ID =
        "fb_product_applink_ipad_app_store_id";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_IPAD_APP_NAME = "fb_product_applink_ipad_app_name";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_ANDROID_URL = "fb_product_applink_android_url";
    // Android identifies the app by its package name where the Apple groups use an App Store id.
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_ANDROID_PACKAGE = "fb_product_applink_android_package";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_ANDROID_APP_NAME =
        "fb_product_applink_android_app_name";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_URL =
        "fb_product_applink_windows_phone_url";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_APP_ID =
        "fb_product_applink_windows_phone_app_id";
    static inline const std::string EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_APP_NAME =
        "fb_product_applink_windows_phone_app_name";
};
