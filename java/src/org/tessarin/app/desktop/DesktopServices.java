// What stands in for the outside services on the desktop: settings, remote values, local state files,
// the event and request logs, and the one worker thread on which every delayed answer is given.
package org.tessarin.app.desktop;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ScheduledThreadPoolExecutor;
import java.util.concurrent.TimeUnit;

public final class DesktopServices {
    /** Settings of the stand-ins (what a consent form answers, whether a video loads...). */
    public static final String SETTINGS_FILE = "desktop_services.json";
    /** Remote configuration values by key. */
    public static final String REMOTE_CONFIG_FILE = "remote_config.json";
    /** Analytics, attribution and social events, one record a line. */
    public static final String ANALYTICS_LOG = "analytics.log";
    /** Share, rate, mail, links, alerts and every advertising, consent and game-service request. */
    public static final String SERVICES_LOG = "services.log";
    /** The game service's local leaderboards and achievements. */
    public static final String GAME_SERVICE_FILE = "game_service.json";
    /** What the consent form was last answered. */
    public static final String CONSENT_FILE = "consent.json";

    private static final Object lock = new Object();
    private static String dataDir;

    private static final Map<String, Object> settingOverrides = new HashMap<>();
    private static final Map<String, Object> remoteOverrides = new HashMap<>();
    private static final List<String> analyticsRecords = new ArrayList<>();
    private static final List<String> serviceRecords = new ArrayList<>();
    private static final List<String> errors = new ArrayList<>();
    private static final CachedFile settings = new CachedFile(SETTINGS_FILE);
    private static final CachedFile remote = new CachedFile(REMOTE_CONFIG_FILE);

    // Delayed answers run one after another on one daemon thread, so they arrive in request order and
    // never keep the process (or the JVM's destruction) waiting.
    private static final ScheduledThreadPoolExecutor worker = new ScheduledThreadPoolExecutor(1, r -> {
        Thread t = new Thread(r, "tessarin-services");
        t.setDaemon(true);
        return t;
    });
    private static int pendingTasks;

    private DesktopServices() {}

    // ---- folders and files ----

    /** The writable folder: the control's choice, else the one the native side passed, else the default. */
    public static String dataDir() {
        synchronized (lock) {
            if (dataDir == null) {
                String dir = System.getProperty("tessarin.writable");
                if (dir == null || dir.isEmpty()) dir = System.getenv("TESSARIN_WRITABLE_DIR");
                if (dir == null || dir.isEmpty()) dir = System.getProperty("user.home") + "/.local/share/tessarin/";
                if (!dir.endsWith("/")) dir = dir + "/";
                dataDir = dir;
            }
            return dataDir;
        }
    }

    static void setDataDir(String dir) {
        synchronized (lock) {
            dataDir = (dir == null || dir.isEmpty()) ? null : (dir.endsWith("/") ? dir : dir + "/");
            settings.forget();
            remote.forget();
        }
    }

    static File file(String name) {
        return new File(dataDir() + name);
    }

    /** A JSON object file, re-read whenever it changes on disk; a missing or malformed file reads as empty. */
    private static final class CachedFile {
        final String name;
        long modified = -1;
        long length = -1;
        String path;
        Map<String, Object> values = new LinkedHashMap<>();

        CachedFile(String name) {
            this.name = name;
        }

        void forget() {
            modified = -1;
            length = -1;
            path = null;
            values = new LinkedHashMap<>();
        }

        Map<String, Object> get() {
            File f = file(name);
            long m = f.lastModified();
            long l = f.length();
            if (f.getPath().equals(path) && m == modified && l == length) return values;
            path = f.getPath();
            modified = m;
            length = l;
            values = readObject(f);
            return values;
        }
    }

    /** Reads a JSON object file; missing gives an empty map, malformed gives an empty map and a log record. */
    static Map<String, Object> readObject(File f) {
        if (!f.isFile()) return new LinkedHashMap<>();
        try {
            String text = new String(Files.readAllBytes(f.toPath()), StandardCharsets.UTF_8);
            return Json.parseObject(text);
        } catch (IOException | IllegalArgumentException e) {
            service("config", "invalid", f.getName(), String.valueOf(e.getMessage()));
            return new LinkedHashMap<>();
        }
    }

    /** A JSON object file of the writable folder (empty when missing or malformed). */
    public static Map<String, Object> readObjectFile(String name) {
        synchronized (lock) {
            return readObject(file(name));
        }
    }

    /** Writes a JSON object file of the writable folder atomically. */
    public static boolean writeObjectFile(String name, Map<String, Object> value) {
        synchronized (lock) {
            return writeAtomically(file(name), Json.write(value));
        }
    }

    /** Writes a file whole and atomically (temporary file, then rename). */
    static boolean writeAtomically(File f, String text) {
        File dir = f.getParentFile();
        if (dir != null) dir.mkdirs();
        File tmp = new File(f.getPath() + ".tmp");
        try (FileOutputStream out = new FileOutputStream(tmp)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
            out.getFD().sync();
        } catch (IOException e) {
            tmp.delete();
            return false;
        }
        try {
            Files.move(tmp.toPath(), f.toPath(), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException e) {
            tmp.delete();
            return false;
        }
    }

    // ---- settings and remote values ----

    /** A setting: the control's override, else the settings file's value, else null (absent). */
    public static Object setting(String key) {
        synchronized (lock) {
            if (settingOverrides.containsKey(key)) return settingOverrides.get(key);
            return settings.get().get(key);
        }
    }

    public static boolean settingBool(String key, boolean fallback) {
        return Json.toBool(setting(key), fallback);
    }

    public static int settingInt(String key, int fallback) {
        return Json.toInt(setting(key), fallback);
    }

    public static String settingText(String key, String fallback) {
        Object v = setting(key);
        return v == null || v == Json.NULL ? fallback : Json.toText(v, fallback);
    }

    static void overrideSetting(String key, Object value) {
        synchronized (lock) {
            settingOverrides.put(key, value);
        }
    }

    /** A remote configuration value: the control's override, else the file's, else null (absent). */
    public static Object remoteValue(String key) {
        synchronized (lock) {
            if (remoteOverrides.containsKey(key)) return remoteOverrides.get(key);
            return remote.get().get(key);
        }
    }

    static void overrideRemote(String key, Object value) {
        synchronized (lock) {
            if (value == null) {
                remoteOverrides.remove(key);
            } else {
                remoteOverrides.put(key, value);
            }
        }
    }

    /** Drops what was read of the remote configuration, so the next question reads the file afresh. */
    public static void forgetRemote() {
        synchronized (lock) {
            remote.forget();
        }
    }

    // ---- logs ----

    /** One analytics, attribution or social-network event. */
    public static void analytics(String... fields) {
        append(ANALYTICS_LOG, analyticsRecords, fields);
    }

    /** One request to an outside service (share, rate, links, ads, consent, game service...). */
    public static void service(String... fields) {
        append(SERVICES_LOG, serviceRecords, fields);
    }

    private static void append(String fileName, List<String> memory, String[] fields) {
        StringBuilder line = new StringBuilder();
        for (int i = 0; i < fields.length; i++) {
            if (i > 0) line.append('\t');
            line.append(escape(fields[i]));
        }
        String record = line.toString();
        synchronized (lock) {
            memory.add(record);
            File f = file(fileName);
            File dir = f.getParentFile();
            if (dir != null) dir.mkdirs();
            try (Writer out = new OutputStreamWriter(new FileOutputStream(f, true), StandardCharsets.UTF_8)) {
                out.write(record);
                out.write('\n');
            } catch (IOException e) {
                // The log is for inspection only; losing a line must not disturb the game.
            }
        }
    }

    /** Keeps a record on one line: backslash, tab and line breaks are escaped; a null field reads "\0". */
    static String escape(String s) {
        if (s == null) return "\\0";
        StringBuilder out = new StringBuilder(s.length());
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            switch (c) {
                case '\\': out.append("\\\\"); break;
                case '\t': out.append("\\t"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                default: out.append(c);
            }
        }
        return out.toString();
    }

    static String takeRecords(boolean analyticsLog) {
        synchronized (lock) {
            List<String> memory = analyticsLog ? analyticsRecords : serviceRecords;
            String joined = String.join("\n", memory);
            memory.clear();
            return joined;
        }
    }

    /** What went wrong in delayed answers since the last take (a callback without its native, say). */
    static String takeErrors() {
        synchronized (lock) {
            String joined = String.join("\n", errors);
            errors.clear();
            return joined;
        }
    }

    // ---- delayed answers ----

    /** Runs the task on the services thread after the delay (milliseconds, 0 = as soon as possible). */
    public static void later(int delayMs, Runnable task) {
        synchronized (lock) {
            pendingTasks++;
        }
        worker.schedule(() -> {
            try {
                task.run();
            } catch (Throwable e) {
                synchronized (lock) {
                    errors.add(e.toString());
                }
            } finally {
                synchronized (lock) {
                    pendingTasks--;
                    lock.notifyAll();
                }
            }
        }, Math.max(0, delayMs), TimeUnit.MILLISECONDS);
    }

    /** Waits until every delayed answer, including those that answers scheduled in turn, has been given. */
    static void awaitIdle() {
        synchronized (lock) {
            while (pendingTasks > 0) {
                try {
                    lock.wait();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    return;
                }
            }
        }
    }

    /** Back to a fresh process's state: no overrides, no records kept in memory, files re-read. */
    static void reset() {
        awaitIdle();
        synchronized (lock) {
            settingOverrides.clear();
            remoteOverrides.clear();
            analyticsRecords.clear();
            serviceRecords.clear();
            errors.clear();
            settings.forget();
            remote.forget();
        }
    }
}
