// The advertising bridge: rewarded videos (loaded after a short delay, finished or cancelled as the
// settings say), the app-open advertisement, and the reports back to the native library.
package org.tessarin.app.ads;

import org.tessarin.app.desktop.DesktopServices;

public final class AdsBridge {
    private static final Object lock = new Object();
    private static boolean videoLoaded;
    private static boolean videoLoading;
    private static boolean supportAdmob = true;
    private static boolean videoForbidden;
    private static int lastErrorCode;

    private AdsBridge() {}

    public static native void onRewardedAdLoaded();
    public static native void onRewardedAdFinished();
    public static native void onRewardedAdCanceled();
    public static native void onInterstitialClosed();
    public static native void onBannerShow();
    public static native void onBannerHide();

    public static void toLoadVideoAd() {
        DesktopServices.service("ads", "load_video");
        synchronized (lock) {
            if (!supportAdmob || videoForbidden || videoLoaded || videoLoading) return;
            videoLoading = true;
        }
        loadAfterDelay();
    }

    private static void loadAfterDelay() {
        DesktopServices.later(DesktopServices.settingInt("video_load_delay_ms", 1000), () -> {
            boolean available = DesktopServices.settingBool("video_available", true);
            synchronized (lock) {
                videoLoading = false;
                if (!available) {
                    lastErrorCode = DesktopServices.settingInt("video_error_code", 3);
                    return;
                }
                lastErrorCode = 0;
                videoLoaded = true;
            }
            onRewardedAdLoaded();
        });
    }

    public static void doShowVideoAd(int placement) {
        DesktopServices.service("ads", "show_video", Integer.toString(placement));
        final boolean hadVideo;
        synchronized (lock) {
            hadVideo = videoLoaded;
            videoLoaded = false;
        }
        DesktopServices.later(DesktopServices.settingInt("video_show_delay_ms", 500), () -> {
            // Without a loaded video the player sees nothing to watch, which ends like a cancel.
            boolean finished = hadVideo && "finished".equals(DesktopServices.settingText("video_outcome", "finished"));
            if (finished) {
                onRewardedAdFinished();
            } else {
                onRewardedAdCanceled();
            }
            if (DesktopServices.settingBool("video_reload_after_show", true)) {
                boolean load;
                synchronized (lock) {
                    load = supportAdmob && !videoForbidden && !videoLoaded && !videoLoading;
                    if (load) videoLoading = true;
                }
                if (load) loadAfterDelay();
            }
        });
    }

    public static int getVideoLoadErrorCode() {
        synchronized (lock) {
            return lastErrorCode;
        }
    }

    public static void loadAppOpenAds() {
        DesktopServices.service("ads", "load_app_open");
    }

    public static void setSupportAdmob(boolean support) {
        DesktopServices.service("ads", "support", Boolean.toString(support));
        synchronized (lock) {
            supportAdmob = support;
        }
    }

    public static void forbidVideoAds() {
        DesktopServices.service("ads", "forbid_video");
        synchronized (lock) {
            videoForbidden = true;
        }
    }

    /** Whether a loaded video waits to be shown (for the tests). */
    public static boolean hasLoadedVideo() {
        synchronized (lock) {
            return videoLoaded;
        }
    }

    public static void resetForTests() {
        synchronized (lock) {
            videoLoaded = false;
            videoLoading = false;
            supportAdmob = true;
            videoForbidden = false;
            lastErrorCode = 0;
        }
    }
}
