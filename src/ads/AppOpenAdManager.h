#pragma once
// The app-open ads of the mobile-ads network. For now only the switch that says whether
// coming back to the app may show one; the manager that loads and shows the ads reads it when
// the app returns to the foreground.

class AppOpenAdManager {
public:
    // Off while the camera permission dialog of the call request form is up and for 5 s after
    // the answer: coming back from a system dialog is not a return to the app.
    static inline bool ConfigResumeApp = true;
};
