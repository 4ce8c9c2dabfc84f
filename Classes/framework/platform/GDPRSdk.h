// The consent bridge: whether the consent form applies, the form and its one-shot completion, and the
// persisted stamp that dates the consent reward offers.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "engine/base/Ref.h"

class GDPRSdk : public eng::Ref {
public:
    static constexpr const char* kClassPath = "org/tessarin/app/sdk/GdprSdk";
    static constexpr const char* kStateKey = "key_gdpr_state";

    /// Created on first use, on the main thread; kept for the life of the process.
    static GDPRSdk* getInstance();
    /// Drops the instance and the completion (tests only: the next getInstance reads the store again).
    static void resetForTests();

    ~GDPRSdk() override;

    /// Reads the state and asks the region again; true.
    virtual bool init();
    virtual bool getIsCheckedGDPR() const { return isCheckedGDPR; }
    virtual void setIsCheckedGDPR(bool checked) { isCheckedGDPR = checked; }
    virtual int getGDPRState() const { return gdprState; }
    /// Stores the value, writing the key only when it changes.
    virtual void setGDPRState(int state);
    virtual void addGDPRState(int amount);
    virtual void lessGDPRState();
    virtual void readGDPRState(int def);

    /// Asks the Java part afresh whether the consent form applies.
    bool checkIsGDPRCountry();
    /// The answer asked once when the instance was created.
    bool isGDPRCountry() const { return gdprCountry; }
    /// Whether the remote value "showCMP" is exactly 1.
    static bool supportGDPR();
    bool isShowedGDPR();
    int getAdLevels();
    bool canShowLocation();

    /// Shows the consent form (stamping level 1 first when no form was recorded); outside the consent
    /// region completes with true at once instead.
    void startGDPR(std::function<void(bool)> completion);
    /// Reopens the form to change the choice; outside the region completes with true at once.
    void updateGDPR(std::function<void(bool)> completion);
    /// Marks the question settled and calls the completion once (if one is held), then empties the slot.
    static void CallCompletedFunc(bool done);
    /// Empties the slot without calling it; owners of a completion call this when they go.
    static void ClearCompletedFunc();

    /// The reward level due today, or 0.
    int checkGDPRState();
    /// Stamps today with the level.
    void updateGDPRState(int level);
    /// Rotate power-ups for a reward level: 3 gives 15, 2 gives 10, any other 5.
    static int getGDPRReward(int level);
    /// Today's stamp without a level: (year mod 100) * 10000 + day of the year * 10.
    static int todayStamp();

    /// The form's end as reported by the Java part, on the main thread.
    void onGDPRShowed(bool done);

private:
    GDPRSdk();

    bool isCheckedGDPR = false;
    int gdprState = 0;
    bool gdprCountry = false;
};

// The consent component's native callback (also bound with RegisterNatives when the JVM starts).
extern "C" JNIEXPORT void JNICALL Java_org_tessarin_app_sdk_GdprSdk_onGDPRShowed(JNIEnv* env, jclass cls, jboolean done);
