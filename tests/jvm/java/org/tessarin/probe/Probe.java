// Test-only Java class: one static method per call signature, recording what arrived and answering known values.
package org.tessarin.probe;

import java.util.ArrayList;
import java.util.List;

public final class Probe {
    private static final List<String> calls = new ArrayList<>();

    private Probe() {}

    private static synchronized void record(String call) {
        calls.add(call);
    }

    /** Every call recorded since the last take, one a line. */
    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    public static void voidVoid() { record("voidVoid()"); }
    public static void voidBool(boolean b) { record("voidBool(" + b + ")"); }
    public static void voidInt(int i) { record("voidInt(" + i + ")"); }
    public static void voidString(String s) { record("voidString(" + s + ")"); }
    public static void voidString2(String a, String b) { record("voidString2(" + a + "|" + b + ")"); }
    public static void voidString3(String a, String b, String c) { record("voidString3(" + a + "|" + b + "|" + c + ")"); }
    public static void voidStringInt(String s, int i) { record("voidStringInt(" + s + "|" + i + ")"); }
    public static boolean boolVoid() { record("boolVoid()"); return true; }
    public static boolean boolInt(int i) { record("boolInt(" + i + ")"); return i > 0; }
    public static boolean boolString(String s) { record("boolString(" + s + ")"); return "yes".equals(s); }
    public static boolean boolString2(String a, String b) { record("boolString2(" + a + "|" + b + ")"); return a.equals(b); }
    public static String stringVoid() { record("stringVoid()"); return "probe"; }
    public static String stringString(String s) { record("stringString(" + s + ")"); return "<" + s + ">"; }
    public static int intVoid() { record("intVoid()"); return 42; }
    public static int intString(String s) { record("intString(" + s + ")"); return s.length(); }
    public static int intStringInt(String s, int i) { record("intStringInt(" + s + "|" + i + ")"); return s.length() * 100 + i; }
    public static float floatVoid() { record("floatVoid()"); return 2.5f; }
    public static float floatString(String s) { record("floatString(" + s + ")"); return Float.parseFloat(s); }

    /** An instance method: a static lookup of it must fail. */
    public void instanceVoid() { record("instanceVoid()"); }

    // Nulls and exceptions.
    public static String nullString() { record("nullString()"); return null; }
    public static String nullIfEmpty(String s) { record("nullIfEmpty(" + s + ")"); return s.isEmpty() ? null : s; }
    public static boolean isNull(String s) { return s == null; }
    public static void voidThrows() { record("voidThrows()"); throw new IllegalStateException("void failed"); }
    public static boolean boolThrows() { record("boolThrows()"); throw new IllegalStateException("bool failed"); }
    public static int intThrows(String s) { record("intThrows(" + s + ")"); throw new IllegalStateException("int failed"); }
    public static float floatThrows() { record("floatThrows()"); throw new IllegalStateException("float failed"); }
    public static String stringThrows(String s) { record("stringThrows(" + s + ")"); throw new IllegalStateException("string failed"); }

    /** The UTF-16 code units of the text, as hex words joined by spaces. */
    public static String units(String s) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            if (i > 0) out.append(' ');
            out.append(String.format("%04x", (int) s.charAt(i)));
        }
        return out.toString();
    }

    /** A string made of the given hex UTF-16 code units (lone surrogates allowed). */
    public static String fromUnits(String hex) {
        StringBuilder out = new StringBuilder();
        for (String word : hex.trim().split("\\s+")) {
            if (!word.isEmpty()) out.append((char) Integer.parseInt(word, 16));
        }
        return out.toString();
    }
}
