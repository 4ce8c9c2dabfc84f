// The platform delegate the native library calls: analytics, attribution and social events, remote
// configuration, device facts, and share, rate, mail, alert and web-link requests.
package org.tessarin.app.sdk;

import org.tessarin.app.desktop.DesktopServices;
import org.tessarin.app.desktop.Json;

public final class AppPlatformDelegate {
    private AppPlatformDelegate() {}

    public static boolean isAppDebug() {
        return DesktopServices.settingBool("debug", false);
    }

    public static String getVersionName() {
        return DesktopServices.settingText("version_name", "1.0.0");
    }

    public static int getVersionCode() {
        return DesktopServices.settingInt("version_code", 1);
    }

    public static void openWebUrl(String url) {
        DesktopServices.service("url", url);
    }

    public static void doShareText(String text) {
        DesktopServices.service("share", text);
    }

    public static void alert(String text) {
        DesktopServices.service("alert", text);
    }

    public static void doRate(boolean flag) {
        DesktopServices.service("rate", Boolean.toString(flag));
    }

    public static boolean isNetworkConnected() {
        return DesktopServices.settingBool("network", true);
    }

    public static void doSendEmail(String address, String subject) {
        DesktopServices.service("mail", address, subject);
    }

    public static boolean contain7Days() {
        return DesktopServices.settingBool("contain_7_days", false);
    }

    public static boolean isChromeBook() {
        return DesktopServices.settingBool("chromebook", false);
    }

    public static void clearFirebaseCache() {
        DesktopServices.service("clear_firebase_cache");
        DesktopServices.forgetRemote();
    }

    public static void doEventByName(String name) {
        DesktopServices.analytics("name", name);
    }

    public static void doEventByValue(String name, String key, String value) {
        DesktopServices.analytics("value", name, key, value);
    }

    public static void doEventByParam(String name, String keys, String values) {
        DesktopServices.analytics("param", name, keys, values);
    }

    public static void doEventAdjust(String token) {
        DesktopServices.analytics("adjust", token);
    }

    public static void doEventFacebook(String name) {
        DesktopServices.analytics("facebook", name);
    }

    public static void updateRemoteConfig() {
        DesktopServices.service("update_remote_config");
        DesktopServices.forgetRemote();
    }

    public static int getRemoteIntValue(String key) {
        return Json.toInt(DesktopServices.remoteValue(key), 0);
    }

    public static boolean getRemoteBoolValue(String key) {
        return Json.toBool(DesktopServices.remoteValue(key), false);
    }

    /** An absent key answers ""; a key whose value is JSON null answers a null string. */
    public static String getRemoteStringValue(String key) {
        return Json.toText(DesktopServices.remoteValue(key), "");
    }

    public static float getRemoteFloatValue(String key) {
        return Json.toFloat(DesktopServices.remoteValue(key), 0f);
    }
}
