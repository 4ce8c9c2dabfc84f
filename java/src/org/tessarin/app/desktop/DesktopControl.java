// The one place through which tests (and a developer) script the desktop stand-ins: settings, remote
// values, the records kept, waiting for delayed answers, and firing any native callback from a Java thread.
package org.tessarin.app.desktop;

import org.tessarin.app.GameServiceLibrary;
import org.tessarin.app.ads.AdsBridge;
import org.tessarin.app.sdk.GdprSdk;

public final class DesktopControl {
    private DesktopControl() {}

    /** Waits for every delayed answer, then forgets overrides, records and what was read of the files. */
    public static void reset() {
        DesktopServices.reset();
        AdsBridge.resetForTests();
        GdprSdk.resetForTests();
        GameServiceLibrary.resetForTests();
    }

    public static void setDataDir(String dir) {
        DesktopServices.setDataDir(dir);
        GdprSdk.resetForTests();
        GameServiceLibrary.resetForTests();
    }

    public static String getDataDir() {
        return DesktopServices.dataDir();
    }

    /** Overrides a setting with a JSON value ("true", "0", "\"cancelled\"", "null"); text that is not JSON counts as a string. */
    public static void setSetting(String key, String json) {
        DesktopServices.overrideSetting(key, parseLoosely(json));
    }

    public static void setSettingInt(String key, int value) {
        DesktopServices.overrideSetting(key, (double) value);
    }

    /** Overrides a remote configuration value with a JSON value, as setSetting does. */
    public static void setRemoteValue(String key, String json) {
        DesktopServices.overrideRemote(key, parseLoosely(json));
    }

    /** Drops the override of a remote value; the file's value (if any) answers again. */
    public static void clearRemoteValue(String key) {
        DesktopServices.overrideRemote(key, null);
    }

    public static void awaitIdle() {
        DesktopServices.awaitIdle();
    }

    /** The analytics records since the last take, one a line ("name\tgame_start", "adjust\tk7wpta"...). */
    public static String takeAnalytics() {
        return DesktopServices.takeRecords(true);
    }

    /** The service requests since the last take, one a line ("share\t...", "ads\tshow_video\t6"...). */
    public static String takeServiceCalls() {
        return DesktopServices.takeRecords(false);
    }

    /** Failures inside delayed answers since the last take, one a line; "" when all went well. */
    public static String takeErrors() {
        return DesktopServices.takeErrors();
    }

    public static boolean hasLoadedVideo() {
        return AdsBridge.hasLoadedVideo();
    }

    /**
     * Calls a native callback from the services thread: "gdpr.showed", "ads.loaded", "ads.finished",
     * "ads.canceled", "ads.interstitialClosed", "ads.bannerShow", "ads.bannerHide", "gs.connected",
     * "gs.achievementInfos", "gs.unlock", "gs.achievementShowed", "gs.leaderboardShowed". The argument is
     * the text of a string callback or "true"/"false" for a flag.
     */
    public static void fire(String callback, String arg) {
        fireLater(callback, arg);
    }

    /** The same with a null string for a string callback. */
    public static void fireNull(String callback) {
        fireLater(callback, null);
    }

    private static void fireLater(String callback, String arg) {
        DesktopServices.later(0, () -> deliver(callback, arg));
    }

    private static void deliver(String callback, String arg) {
        boolean flag = "true".equals(arg);
        switch (callback) {
            case "gdpr.showed": GdprSdk.onGDPRShowed(flag); break;
            case "ads.loaded": AdsBridge.onRewardedAdLoaded(); break;
            case "ads.finished": AdsBridge.onRewardedAdFinished(); break;
            case "ads.canceled": AdsBridge.onRewardedAdCanceled(); break;
            case "ads.interstitialClosed": AdsBridge.onInterstitialClosed(); break;
            case "ads.bannerShow": AdsBridge.onBannerShow(); break;
            case "ads.bannerHide": AdsBridge.onBannerHide(); break;
            case "gs.connected": GameServiceLibrary.onGameServiceConnected(); break;
            case "gs.achievementInfos": GameServiceLibrary.onAchievementInfosCallback(arg); break;
            case "gs.unlock": GameServiceLibrary.onUnlockAchievementSucc(arg); break;
            case "gs.achievementShowed": GameServiceLibrary.onAchievementShowed(flag); break;
            case "gs.leaderboardShowed": GameServiceLibrary.onLeaderboardShowed(flag); break;
            default: throw new IllegalArgumentException("unknown callback " + callback);
        }
    }

    /** Parses JSON text, answering the text itself when it is not JSON (so plain words need no quotes). */
    private static Object parseLoosely(String json) {
        if (json == null) return Json.NULL;
        try {
            return Json.parse(json);
        } catch (IllegalArgumentException e) {
            return json;
        }
    }

    /**
     * Parses a JSON text as the stand-ins read their files, for the fuzz replay: malformed input is
     * rejected quietly (false); anything else escaping (a stack overflow, a cast) is a fault.
     */
    public static boolean checkJson(String text) {
        if (!Json.isValid(text)) return false;
        Object value = Json.parse(text);
        String again = Json.write(value);
        if (!Json.isValid(again)) throw new IllegalStateException("written JSON does not read back");
        Json.toText(value, "");
        Json.toInt(value, 0);
        Json.toFloat(value, 0f);
        Json.toBool(value, false);
        return true;
    }
}
