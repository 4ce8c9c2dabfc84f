// Test-only Java class that keeps calling a native callback from a daemon thread until the JVM goes away.
package org.tessarin.probe;

public final class Spinner {
    private Spinner() {}

    public static native void tick();

    public static void start() {
        Thread t = new Thread(() -> {
            while (true) tick();
        }, "probe-spinner");
        t.setDaemon(true);
        t.start();
    }
}
