// The engine's own Java support: device facts the native engine asks for.
package org.tessarin.app;

import java.util.Locale;
import org.tessarin.app.desktop.DesktopServices;

public final class EngineHelper {
    private EngineHelper() {}

    /** The device's two-letter country code in lower case ("tw", "us"); "" when unknown. */
    public static String getCurrentCountry() {
        String country = DesktopServices.settingText("country", null);
        if (country == null) country = Locale.getDefault().getCountry();
        return country == null ? "" : country.toLowerCase(Locale.ROOT);
    }
}
