// Test-only Java class whose static initialiser fails, so that every lookup on it ends in an exception.
package org.tessarin.probe;

public final class BrokenInit {
    static final int VALUE = Integer.parseInt("not a number");

    private BrokenInit() {}

    public static int value() { return VALUE; }
}
