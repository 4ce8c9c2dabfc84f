// The consent component: whether the form applies, the form itself (answered from the settings on the
// desktop), and the advertising consent level the player gave. The form's end comes back natively.
package org.tessarin.app.sdk;

import java.util.LinkedHashMap;
import java.util.Map;
import org.tessarin.app.desktop.DesktopServices;
import org.tessarin.app.desktop.Json;

public final class GdprSdk {
    private static final Object lock = new Object();
    private static Map<String, Object> state; // what the form was answered, as kept in its file

    private GdprSdk() {}

    /** The form ended; done is false when it was dismissed without an answer. */
    public static native void onGDPRShowed(boolean done);

    private static Map<String, Object> state() {
        synchronized (lock) {
            if (state == null) state = DesktopServices.readObjectFile(DesktopServices.CONSENT_FILE);
            return state;
        }
    }

    public static boolean isGDPRCountry() {
        return DesktopServices.settingBool("consent_region", false);
    }

    public static boolean isShowedGDPR() {
        synchronized (lock) {
            return Json.toBool(state().get("showed"), DesktopServices.settingBool("consent_showed", false));
        }
    }

    public static int getAdLevels() {
        synchronized (lock) {
            return Json.toInt(state().get("level"), DesktopServices.settingInt("consent_level", 0));
        }
    }

    public static boolean canShowLocation() {
        return !isGDPRCountry() || getAdLevels() == 2;
    }

    public static void startGDPR() {
        DesktopServices.service("gdpr", "start");
        showForm();
    }

    public static void updateGDPR() {
        DesktopServices.service("gdpr", "update");
        showForm();
    }

    private static void showForm() {
        DesktopServices.later(DesktopServices.settingInt("consent_delay_ms", 300), () -> {
            boolean done = DesktopServices.settingBool("consent_answer_done", true);
            if (done) {
                synchronized (lock) {
                    Map<String, Object> next = new LinkedHashMap<>(state());
                    next.put("showed", Boolean.TRUE);
                    next.put("level", (double) DesktopServices.settingInt("consent_answer_level", 2));
                    state = next;
                    DesktopServices.writeObjectFile(DesktopServices.CONSENT_FILE, next);
                }
            }
            onGDPRShowed(done);
        });
    }

    /** Forgets what was read, so the file is read afresh (a new process, for the tests). */
    public static void resetForTests() {
        synchronized (lock) {
            state = null;
        }
    }
}
