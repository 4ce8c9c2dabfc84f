// The game-service bridge: sign-in, leaderboards and achievements, kept in a local file on the desktop;
// answers come back through the native callbacks from the services thread.
package org.tessarin.app;

import java.util.LinkedHashMap;
import java.util.Map;
import org.tessarin.app.desktop.DesktopServices;
import org.tessarin.app.desktop.Json;

public final class GameServiceLibrary {
    private static final Object lock = new Object();
    private static Boolean signedIn; // null: not decided yet this run (the setting "signed_in" says)
    private static Map<String, Object> data;

    private GameServiceLibrary() {}

    public static native void onGameServiceConnected();
    public static native void onAchievementInfosCallback(String infos);
    public static native void onUnlockAchievementSucc(String achievementId);
    public static native void onAchievementShowed(boolean shown);
    public static native void onLeaderboardShowed(boolean shown);

    private static int delay() {
        return DesktopServices.settingInt("game_service_delay_ms", 200);
    }

    @SuppressWarnings("unchecked")
    private static Map<String, Object> section(String name) {
        if (data == null) data = DesktopServices.readObjectFile(DesktopServices.GAME_SERVICE_FILE);
        Object v = data.get(name);
        if (!(v instanceof Map)) {
            v = new LinkedHashMap<String, Object>();
            data.put(name, v);
        }
        return (Map<String, Object>) v;
    }

    private static void save() {
        DesktopServices.writeObjectFile(DesktopServices.GAME_SERVICE_FILE, data);
    }

    public static boolean isConnected() {
        synchronized (lock) {
            if (signedIn == null) signedIn = DesktopServices.settingBool("signed_in", false);
            return signedIn;
        }
    }

    public static void connectForcely() {
        DesktopServices.service("gs", "connect");
        signIn();
    }

    public static void reConnectGameService() {
        DesktopServices.service("gs", "reconnect");
        signIn();
    }

    private static void signIn() {
        DesktopServices.later(delay(), () -> {
            if (!DesktopServices.settingBool("sign_in_succeeds", true)) return;
            synchronized (lock) {
                signedIn = Boolean.TRUE;
            }
            onGameServiceConnected();
        });
    }

    public static boolean isGooglePlayServicesAvailable() {
        return DesktopServices.settingBool("game_service_available", true);
    }

    public static void submitScore(String boardId, int score) {
        DesktopServices.service("gs", "submit", boardId, Integer.toString(score));
        synchronized (lock) {
            Map<String, Object> scores = section("scores");
            if (Json.toInt(scores.get(boardId), Integer.MIN_VALUE) < score) {
                scores.put(boardId, (double) score);
                save();
            }
        }
    }

    public static void showLeaderboard(String boardId) {
        DesktopServices.service("gs", "show_leaderboard", boardId);
        DesktopServices.later(delay(), () -> onLeaderboardShowed(true));
    }

    public static void unlockAchievement(String achievementId) {
        DesktopServices.service("gs", "unlock", achievementId);
        synchronized (lock) {
            section("achievements").put(achievementId, 1.0);
            save();
        }
        DesktopServices.later(delay(), () -> onUnlockAchievementSucc(achievementId));
    }

    public static void incrementAchievement(String achievementId, int steps) {
        DesktopServices.service("gs", "increment", achievementId, Integer.toString(steps));
        synchronized (lock) {
            Map<String, Object> counts = section("steps");
            counts.put(achievementId, (double) (Json.toInt(counts.get(achievementId), 0) + steps));
            Map<String, Object> states = section("achievements");
            if (!states.containsKey(achievementId)) states.put(achievementId, 0.0);
            save();
        }
    }

    public static void showAchievement() {
        DesktopServices.service("gs", "show_achievements");
        DesktopServices.later(delay(), () -> onAchievementShowed(true));
    }

    /** The list as "id|state" items joined by ","; state 1 = unlocked. The setting "achievement_list" replaces it. */
    public static void getAchievementInfos() {
        DesktopServices.service("gs", "achievement_infos");
        DesktopServices.later(delay(), () -> {
            String infos;
            Object scripted = DesktopServices.setting("achievement_list");
            if (scripted != null) {
                infos = Json.toText(scripted, "");
            } else {
                StringBuilder list = new StringBuilder();
                synchronized (lock) {
                    for (Map.Entry<String, Object> e : section("achievements").entrySet()) {
                        if (list.length() > 0) list.append(',');
                        list.append(e.getKey()).append('|').append(Json.toInt(e.getValue(), 0));
                    }
                }
                infos = list.toString();
            }
            onAchievementInfosCallback(infos);
        });
    }

    /** The player's best score on the board as text; null when none was submitted. */
    public static String getTopScore(String boardId) {
        synchronized (lock) {
            Object v = section("scores").get(boardId);
            return v == null ? null : Integer.toString(Json.toInt(v, 0));
        }
    }

    /** The player's rank on the board: alone on a local board, "1" once a score is in; else null. */
    public static String getLeaderboardRank(String boardId) {
        synchronized (lock) {
            return section("scores").containsKey(boardId) ? "1" : null;
        }
    }

    public static void sendActivityEvent(String name, int value) {
        DesktopServices.service("gs", "activity", name, Integer.toString(value));
    }

    public static void resetForTests() {
        synchronized (lock) {
            signedIn = null;
            data = null;
        }
    }
}
