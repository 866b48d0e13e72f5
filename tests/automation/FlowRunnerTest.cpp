/*
 * Runs flows against a pretend app and checks what the runner asked of it, how long it waited and
 * what it reported. RunFlow parses the text, lets a FlowRunner drive a ScriptedApp, and returns
 * the outcome with the printed output and the failure text. The app's clock moves only when a
 * frame or a swipe runs, so a wait of a minute passes at once and times can be checked closely.
 * What gets through to the app is logged in calls, in order. A test sets the labels, covers and
 * start time first, and may change them during a swipe.
 */
#include "automation/FlowRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "automation/FlowParser.h"

namespace Nocturo::Automation {
namespace {

// An app whose screen is a set of labels that appear and vanish at given times, on a clock
// that moves a sixtieth of a second per frame.
class ScriptedApp : public IFlowApp {
public:
    // Shown from the first time up to, but not including, the second. The defaults make {} a label
    // that is there for the whole of a test.
    struct Label {
        double from = 0, until = 1e9;
    };
    std::map<std::string, Label> labels;
    double now = 0;
    int frames = 0;
    bool paused = false;
    double animatingUntil = 0;
    std::vector<std::string> calls;
    bool quit = false;

    // Waiting in the runner has to come through here, since nothing but a swipe moves the clock
    // otherwise. A wait that ran no frames would never see its timeout.
    void Frame() override {
        now += 1.0 / 60;
        ++frames;
    }
    double Now() const override { return now; }
    bool HasQuit() const override { return quit; }
    bool launchFails = false;
    // A refused launch leaves running as it was and logs nothing. A good one notes the time,
    // because the start scenes are counted anew from each launch.
    bool Launch(bool clearState, bool consentStored, std::string& why) override {
        if (launchFails) {
            why = "refusing to clear the data folder";
            return false;
        }
        running = true;
        launchedAt = now;
        calls.push_back(std::string(clearState ? "launch clear" : "launch") + (consentStored ? "" : " asking consent"));
        return true;
    }
    // Looks up by the id if there is one, else by the text. Relations, index and states are
    // ignored, so a flow run on this app cannot test them.
    bool IsVisible(const Selector& s) override {
        auto it = labels.find(s.id.empty() ? s.text : s.id);
        return it != labels.end() && now >= it->second.from && now < it->second.until;
    }
    // A target covered until a time, by what covers it.
    struct Cover {
        double until = 1e9;
        std::string by;
    };
    std::map<std::string, Cover> covers;
    bool Tap(const Selector& s, int times, double, std::string& why) override {
        return Reach(times > 1 ? "tap x" + std::to_string(times) + " " : "tap ", s, why);
    }
    bool LongPress(const Selector& s, std::string& why) override { return Reach("long press ", s, why); }
    // Starts as true so that flows without a launchApp can go straight to their steps. The tests
    // about waiting for the start set it to false first.
    bool running = true;
    void Stop() override {
        running = false;
        calls.push_back("stop");
    }
    bool IsRunning() const override { return running; }
    // The start scenes run until this time after each launch.
    double startSeconds = 0;
    double launchedAt = 0;
    bool InStartScenes() override { return running && now - launchedAt < startSeconds; }
    // An ad on the start scenes asks the user: the start waits for its close.
    bool Starting() override {
        // While the ad shows, this is false but InStartScenes stays true. That difference lets a
        // caller tell a start that waits for the user from one that is over.
        Selector ad;
        ad.id = "AdClose";
        return InStartScenes() && !IsVisible(ad);
    }
    std::map<std::string, double> fractions;  // shown share of visible labels (1 unless set)
    double VisibleFraction(const Selector& s) override {
        auto it = fractions.find(s.id.empty() ? s.text : s.id);
        return IsVisible(s) ? (it == fractions.end() ? 1.0 : it->second) : 0.0;
    }
    std::map<std::string, std::string> texts;
    bool TextOf(const Selector& s, std::string& text) override {
        auto it = texts.find(s.id.empty() ? s.text : s.id);
        if (it == texts.end()) return false;
        text = it->second;
        return true;
    }
    bool EraseText(int count, std::string&) override {
        calls.push_back("erase " + std::to_string(count));
        return true;
    }
    bool PressEnter(std::string&) override {
        calls.push_back("enter");
        return true;
    }
    void HideKeyboard() override { calls.push_back("hide keyboard"); }
    // No method here changes it, so a tap leaves the screen as it was, which is what the case with
    // retryTapIfNoChange needs.
    std::string screenState = "home";
    std::string ScreenState() override { return screenState; }
    std::function<void()> onSwipe;
    std::string TapPoint(Engine::Vector2 p) override {
        calls.push_back("tap at " + std::to_string(static_cast<int>(p.x * 100)) + "," +
                        std::to_string(static_cast<int>(p.y * 100)));
        return "Canvas/Button";
    }
    bool SwipeFrom(const Selector& s, Engine::Vector2 delta, double, std::string& why) override {
        swipeDelta = delta;
        return Reach("swipe from ", s, why);
    }
    Engine::Vector2 swipeDelta;
    // The one way to a target for tap, long press and swipe. The cover is checked first, and then
    // only why is set, so a refused attempt leaves no entry in calls and can be tried again on a
    // later frame.
    bool Reach(const std::string& what, const Selector& s, std::string& why) {
        std::string name = s.id.empty() ? s.text : s.id;
        if (auto it = covers.find(name); it != covers.end() && now < it->second.until) {
            why = name + " is covered by " + it->second.by;
            return false;
        }
        calls.push_back(what + name);
        // Ends the ad's label at this very moment. The end is not part of the shown time, so the
        // ad is gone without another frame.
        if (name == "AdClose") labels[name].until = now;
        return true;
    }
    bool typingFails = false;
    bool InputText(const std::string& text, std::string& why) override {
        if (typingFails) {
            why = "no input field has focus";
            return false;
        }
        calls.push_back("type " + text);
        return true;
    }
    void Back() override { calls.push_back("back"); }
    // A swipe takes the frames of its time.
    void Swipe(Engine::Vector2, Engine::Vector2, double seconds) override {
        now += seconds;
        calls.push_back("swipe");
        if (onSwipe) onSwipe();
    }
    bool IsAnimating() override { return now < animatingUntil; }
    bool SaveScreenshot(const std::string& path, std::string&) override {
        calls.push_back("shot " + path);
        return true;
    }
    void SetPaused(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void SetNetwork(bool on) override { calls.push_back(on ? "net on" : "net off"); }
    void GrantPermission(const std::string& p) override { calls.push_back("grant " + p); }
    // labels is a sorted map, so the names come out in the order of their characters, whatever
    // order a test added them in.
    std::string DescribeScreen() override {
        std::string out;
        for (auto& [name, label] : labels)
            if (now >= label.from && now < label.until) out += "'" + name + "' ";
        return out;
    }
};

struct Run {
    bool ok;
    std::string output;
    std::string failure;
};

// The name flow.yaml shows up in step lines and failures, and also names the failure picture:
// failure-flow.png in the folder shots.
Run RunFlow(ScriptedApp& app, const std::string& text, const Variables& given = {}) {
    auto parsed = FlowParser::ParseText(text, "flow.yaml");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // The EXPECT above has already marked the test as failed, so this false cannot pass for an
    // expected failure. Returning here keeps the flow from being read when there is none.
    if (!parsed.ok()) return {false, "", ""};
    std::ostringstream out;
    FlowRunner runner(app, out, "shots");
    bool ok = runner.Run(*parsed.flow, given);
    return {ok, out.str(), runner.failure()};
}

TEST(FlowRunner, WaitsForTargetsThatAppearLaterWithinTheTimeout) {
    ScriptedApp app;
    // Appears after 2 s, within the default timeout, so the tap has to wait and then pass.
    app.labels["Play"] = {2.0, 1e9};
    auto r = RunFlow(app, "- tapOn: Play\n- assertNotVisible:\n    text: Play\n    timeout: 100\n");
    // The label never goes away, so the second step fails after its 0.1 s.
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.output.find("- [flow.yaml:1] tapOn text 'Play'"), std::string::npos) << r.output;
    EXPECT_EQ(app.calls.front(), "tap Play");
    // 2 s until the label shows and 0.1 s of waiting for it to go: the sum is the least the clock
    // can read.
    EXPECT_GE(app.now, 2.1);
    EXPECT_NE(r.failure.find("flow.yaml:2: assertNotVisible text 'Play'"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("expected: text 'Play' not visible within 0.1 s"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("found:    still visible; on screen: 'Play'"), std::string::npos) << r.failure;
    EXPECT_EQ(app.calls.back(), "shot shots/failure-flow.png");
}

// A tap or a swipe on a target waits while something covers it, and fails naming the cover
// when it is still there at the timeout.
TEST(FlowRunner, TargetsCoveredByAnOverlayAreWaitedForAndNamedWhenTheyStayCovered) {
    struct Case {
        const char* name;
        const char* flow;
        double coveredUntil;
        const char* call;     // what reached the app, when it passed
        const char* failure;  // part of the failure, when it failed
    };
    // The cover goes after 1 s, inside the timeout, or stays beyond any timeout. In each case just
    // one of call and failure is set, and the loop takes a null call to mean that the flow must
    // fail.
    const Case cases[] = {
        {"tap once the ad has gone", "- tapOn: {id: btnCall, timeout: 2000}\n", 1.0, "tap btnCall", nullptr},
        {"tap under an ad that stays", "- tapOn: {id: btnCall, timeout: 2000}\n", 1e9, nullptr,
         "found:    btnCall is covered by SdkOverlay/BottomAd; on screen: 'btnCall'"},
        {"swipe once the ad has gone", "- swipe: {from: {id: btnCall}, direction: UP}\n", 1.0, "swipe from btnCall",
         nullptr},
        {"swipe under an ad that stays", "- swipe: {from: {id: btnCall}, direction: UP}\n", 1e9, nullptr,
         "expected: a visible id 'btnCall' to swipe from\n    found:    btnCall is covered by SdkOverlay/BottomAd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedApp app;
        app.labels["btnCall"] = {};
        app.covers["btnCall"] = {c.coveredUntil, "SdkOverlay/BottomAd"};
        auto r = RunFlow(app, c.flow);
        EXPECT_EQ(r.ok, c.call != nullptr) << r.output;
        if (c.call) {
            ASSERT_FALSE(app.calls.empty());
            EXPECT_EQ(app.calls.front(), c.call);
            EXPECT_NEAR(app.now, c.coveredUntil, 0.05);
        } else {
            EXPECT_NE(r.failure.find(c.failure), std::string::npos) << r.failure;
            // The attempts made while the target was covered must leave nothing behind; the
            // failure picture is the one thing logged.
            EXPECT_EQ(app.calls, std::vector<std::string>{"shot shots/failure-flow.png"});
        }
    }
}

TEST(FlowRunner, TapsAtAPointAndSwipesFromATargetByTheDirection) {
    ScriptedApp app;
    app.labels["Icon"] = {};
    auto r = RunFlow(app, "- tapOn: {point: \"25%, 90%\"}\n- swipe: {from: {id: Icon}, direction: LEFT}\n");
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_EQ(app.calls, (std::vector<std::string>{"tap at 25,90", "swipe from Icon"}));
    EXPECT_NE(r.output.find("tapOn point 25%,90%\n    reached Canvas/Button"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("swipe LEFT from id 'Icon'"), std::string::npos) << r.output;
    // LEFT is a move of 0.6 of the width towards smaller x, with no change in y.
    EXPECT_FLOAT_EQ(app.swipeDelta.x, -0.6f);
    EXPECT_FLOAT_EQ(app.swipeDelta.y, 0.0f);
}

TEST(FlowRunner, FirstFailureStopsTheFlow) {
    ScriptedApp app;
    app.labels["Home"] = {};
    auto r = RunFlow(app, "- assertVisible: Home\n- tapOn: {id: Missing, timeout: 500}\n- back\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "back"), 0);
    // The label that is already visible costs no time, so the clock shows just the 500 ms spent on
    // the missing one.
    EXPECT_NEAR(app.now, 0.5, 0.02);
    EXPECT_NE(r.failure.find("nothing visible matches id 'Missing'; on screen: 'Home'"), std::string::npos)
        << r.failure;
}

TEST(FlowRunner, OptionalStepsReportAndGoOn) {
    ScriptedApp app;
    auto r = RunFlow(app, "- tapOn: {text: Skip, optional: true, timeout: 100}\n- back\n");
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_NE(r.output.find("skipped (optional)"), std::string::npos);
    // There is no failure picture either, as a skipped optional step does not count as a failure.
    EXPECT_EQ(app.calls, std::vector<std::string>{"back"});
}

TEST(FlowRunner, WaitRunsFramesForItsAppTime) {
    ScriptedApp app;
    auto r = RunFlow(app, "- wait: {seconds: 30}\n");
    EXPECT_TRUE(r.ok);
    // Adding 1/60 over and over is not exact, so the wait may end a frame away from the 30 x 60 =
    // 1800 that the sum gives.
    EXPECT_NEAR(app.now, 30.0, 1.0 / 60 + 1e-9);
    EXPECT_NEAR(app.frames, 1800, 1);
}

TEST(FlowRunner, PassesTheOtherCommandsToTheApp) {
    ScriptedApp app;
    // waitForAnimationToEnd logs no call, so its effect is checked through the clock, which has to
    // reach 1 s.
    app.animatingUntil = 1.0;
    auto r = RunFlow(app, R"(- launchApp: {clearState: true}
- inputText: "42"
- background
- foreground
- setNetwork: off
- grantPermission: camera
- swipe: {direction: LEFT}
- waitForAnimationToEnd
- repeat: {times: 2, commands: [back]}
- takeScreenshot: end
)");
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_GE(app.now, 1.0);
    // background and foreground arrive as pause and resume, the repeat's back appears twice, and
    // the picture's plain name gains the folder and .png.
    std::vector<std::string> expected = {"launch clear", "type 42", "pause", "resume", "net off",
                                         "grant camera", "swipe",   "back",  "back",   "shot shots/end.png"};
    EXPECT_EQ(app.calls, expected);
}

// launchApp hands over once the app has reached its first screen, so the next step starts
// where a person would; an app that never gets there fails the launch, not a later step.
TEST(FlowRunner, LaunchWaitsUntilTheAppHasStarted) {
    ScriptedApp app;
    app.running = false;
    // The tap may wait only 0.1 s, far less than the start takes, so it can pass only if launchApp
    // itself has waited out the 11 s.
    app.startSeconds = 11;
    app.labels["btnMessage"] = {};
    auto r = RunFlow(app, "- launchApp\n- tapOn: {id: btnMessage, timeout: 100}\n");
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_GE(app.now, 11);
    EXPECT_LT(app.now, 11.2);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "tap btnMessage"}));

    // An ad shown on the way is closed with its own button, and the wait goes on to the hub.
    ScriptedApp withAd;
    withAd.running = false;
    withAd.startSeconds = 11;
    // From 1 s on the ad stays until it is tapped. The runner has to tap it and then go on waiting
    // for the rest of the 11 s.
    withAd.labels["AdClose"] = {1, 1e9};
    withAd.labels["btnMessage"] = {};
    r = RunFlow(withAd, "- launchApp\n- tapOn: btnMessage\n");
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_NE(r.output.find("closed the ad shown on the way to the first screen"), std::string::npos) << r.output;
    EXPECT_EQ(withAd.calls, (std::vector<std::string>{"launch", "tap AdClose", "tap btnMessage"}));
    EXPECT_GE(withAd.now, 11);

    // waitForHub: false hands over at once, for flows that meet the start themselves.
    ScriptedApp own;
    own.running = false;
    own.startSeconds = 11;
    r = RunFlow(own, "- launchApp: {waitForHub: false}\n");
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_LT(own.now, 0.1);

    ScriptedApp stuck;
    stuck.running = false;
    // This start does not end within the test, so the runner's own limit of 60 s has to stop it,
    // and the back after it must not be reached.
    stuck.startSeconds = 1e9;
    r = RunFlow(stuck, "- launchApp\n- back\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.failure.find("expected: the app's first screen within 60 s"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("still starting"), std::string::npos) << r.failure;
    EXPECT_EQ(std::count(stuck.calls.begin(), stuck.calls.end(), "back"), 0);
}

// Steps the app refuses fail the flow there, with the app's reason.
TEST(FlowRunner, RefusedLaunchOrTypingFailsTheStep) {
    struct Case {
        const char* name;
        bool launchFails, typingFails;
        const char* reason;
    };
    const Case cases[] = {
        {"launch", true, false, "refusing to clear the data folder"},
        {"typing", false, true, "no input field has focus"},
    };
    for (const Case& c : cases) {
        ScriptedApp app;
        app.launchFails = c.launchFails;
        app.typingFails = c.typingFails;
        // One flow serves both cases: a refused launch stops it at the first step, refused typing
        // at the second. Either way the last call is the failure picture.
        auto r = RunFlow(app, "- launchApp: {clearState: true}\n- inputText: hello\n- back\n");
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.failure.find(c.reason), std::string::npos) << c.name << ": " << r.failure;
        EXPECT_EQ(app.calls.back(), "shot shots/failure-flow.png") << c.name;
        EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "back"), 0) << c.name;
    }
}

// Each case: a flow, the screen's labels, what reached the app, and a failure (if any).
TEST(FlowRunner, RunsTheCommonToolsCommands) {
    struct Case {
        const char* name;
        const char* flow;
        std::vector<std::string> labels;
        std::vector<std::string> calls;
        const char* failure;  // part of it; null when the flow passes
        Variables given = {};
    };
    // Some results depend on how steps act together. The home key pauses the app, so the launchApp
    // with stopApp: false after it only resumes; after a stopApp the same step has to launch.
    // Backspace is the erasing of one character. In the first case WHO is Santa in the header but
    // Batty from outside, so Batty is tapped, while WHAT keeps the header's value. A while whose
    // condition fails at the start runs its commands zero times, and one that goes on holding
    // stops at its times, here 3.
    const Case cases[] = {
        {"variables from the header, the command line over them",
         "env:\n  WHO: Santa\n  WHAT: Call\n---\n- tapOn: ${WHO}\n- inputText: ${WHAT} ${WHO}\n",
         {"Santa", "Batty"},
         {"tap Batty", "type Call Batty"},
         nullptr,
         {{"WHO", "Batty"}}},
        {"an unknown variable fails its step",
         "- tapOn: ${WHO}\n- back\n",
         {"Santa"},
         {},
         "no variable 'WHO' (give it with env: in the flow or -e WHO=VALUE)"},
        {"runFlow runs its commands when the condition holds",
         "- runFlow: {when: {visible: {id: AdClose}}, commands: [{tapOn: {id: AdClose}}]}\n- back\n",
         {"AdClose"},
         {"tap AdClose", "back"},
         nullptr},
        {"and skips them when it does not",
         "- runFlow: {when: {visible: {id: AdClose}}, commands: [{tapOn: {id: AdClose}}]}\n- back\n",
         {},
         {"back"},
         nullptr},
        {"conditions on platform and on a true expression",
         "- runFlow: {when: {platform: iOS}, commands: [back]}\n"
         "- runFlow: {when: {platform: Android, true: '${N} > 2'}, env: {N: '3'}, commands: [{inputText: '${N}'}]}\n"
         "- runFlow: {when: {notVisible: Home}, commands: [back]}\n",
         {"Home"},
         {"type 3"},
         nullptr},
        {"the env of runFlow stays inside it",
         "- runFlow: {env: {N: '1'}, commands: [{inputText: '${N}'}]}\n- inputText: ${N}\n",
         {},
         {"type 1"},
         "no variable 'N'"},
        {"assertTrue holds",
         "- assertTrue: ${A} == 'x'\n- assertTrue: 10 >= 9\n- back\n",
         {},
         {"back"},
         nullptr,
         {{"A", "x"}}},
        {"assertTrue fails with the filled-in condition",
         "- assertTrue: ${A} == 'y'\n",
         {},
         {},
         "expected: 'x == 'y'' to hold",
         {{"A", "x"}}},
        {"copyTextFrom and the copied text",
         "- copyTextFrom: {id: Name}\n- inputText: ${maestro.copiedText}\n",
         {"Name"},
         {"type Santa Claus"},
         nullptr},
        {"keys and the keyboard",
         "- pressKey: Enter\n- pressKey: backspace\n- eraseText: 4\n- hideKeyboard\n- pressKey: back\n- pressKey: "
         "home\n"
         "- launchApp: {stopApp: false}\n",
         {},
         {"enter", "erase 1", "erase 4", "hide keyboard", "back", "pause", "resume"},
         nullptr},
        {"a stopped app takes no taps until launched",
         "- stopApp\n- tapOn: {text: Santa, timeout: 100}\n",
         {"Santa"},
         {"stop"},
         "the app is stopped; launchApp starts it"},
        {"a launch may start as a first install that is asked for consent",
         "- launchApp: {clearState: true, consentStored: false}\n- launchApp\n",
         {},
         {"launch clear asking consent", "launch"},
         nullptr},
        {"launchApp starts a stopped app even without stopping it",
         "- stopApp\n- launchApp: {stopApp: false}\n- tapOn: Santa\n",
         {"Santa"},
         {"stop", "launch", "tap Santa"},
         nullptr},
        {"double and repeated taps",
         "- doubleTapOn: Santa\n- tapOn: {text: Santa, repeat: 3}\n- longPressOn: Santa\n",
         {"Santa"},
         {"tap x2 Santa", "tap x3 Santa", "long press Santa"},
         nullptr},
        {"a tap that changed nothing is tried again",
         "- tapOn: {text: Santa, retryTapIfNoChange: true}\n",
         {"Santa"},
         {"tap Santa", "tap Santa"},
         nullptr},
        {"repeat while its condition holds, at most its times",
         "- repeat: {while: {visible: Santa}, times: 3, commands: [back]}\n",
         {"Santa"},
         {"back", "back", "back"},
         nullptr},
        {"repeat while with a condition that ends",
         "- repeat: {while: {true: '${DONE} != yes'}, commands: [back]}\n",
         {},
         {},
         nullptr,
         {{"DONE", "yes"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedApp app;
        for (const auto& l : c.labels) app.labels[l] = {};
        // The text to copy is kept apart from what is visible, so the copyTextFrom case needs this
        // entry as well as its label.
        app.texts["Name"] = "Santa Claus";
        auto r = RunFlow(app, c.flow, c.given);
        EXPECT_EQ(r.ok, c.failure == nullptr) << r.output;
        std::vector<std::string> calls = app.calls;
        // The failure picture is checked in other tests. Dropping it here lets a failing case list
        // only the calls of its own steps.
        std::erase_if(calls, [](const std::string& call) { return call.rfind("shot ", 0) == 0; });
        EXPECT_EQ(calls, c.calls) << r.output;
        if (c.failure) {
            EXPECT_NE(r.failure.find(c.failure), std::string::npos) << r.failure;
        }
    }
}

TEST(FlowRunner, ScrollsUntilTheTargetShowsEnoughOfItself) {
    ScriptedApp app;
    int swipes = 0;
    // The row comes in after two swipes, half shown; whole after the third.
    app.onSwipe = [&] {
        ++swipes;
        if (swipes == 2) app.labels["Batty"] = {app.now, 1e9}, app.fractions["Batty"] = 0.5;
        if (swipes == 3) app.fractions["Batty"] = 1.0;
    };
    // Half shown is less than the 80 asked for, so the second swipe is not enough and the third
    // is. The lambda holds app and swipes by reference, so both must outlive the run.
    auto r = RunFlow(app, "- scrollUntilVisible: {element: Batty, visibilityPercentage: 80}\n- tapOn: Batty\n");
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_EQ(swipes, 3);
    EXPECT_EQ(app.calls.back(), "tap Batty");

    ScriptedApp never;
    r = RunFlow(never, "- scrollUntilVisible: {element: Batty, timeout: 3000}\n");
    EXPECT_FALSE(r.ok);
    // With no percentage given the whole target must show, and scrolling that finds nothing is
    // ended by the timeout.
    EXPECT_NE(r.failure.find("expected: text 'Batty' 100% visible within 3 s"), std::string::npos) << r.failure;
    EXPECT_GE(never.now, 3.0);
}

TEST(FlowRunner, AnEndedAppFailsTheNextStep) {
    ScriptedApp app;
    app.quit = true;
    auto r = RunFlow(app, "- back\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.failure.find("the app has ended"), std::string::npos);
    // Not even a failure picture is asked of an app that has ended.
    EXPECT_TRUE(app.calls.empty());
}

}  // namespace
}  // namespace Nocturo::Automation
