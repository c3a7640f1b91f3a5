/*
 * Pairs a gadget that logs the calls it receives with a test base that owns the log. A test hands
 * mLog to its probes, drives the app and compares Take() with the expected strings. Probes sharing
 * one log also show the order of calls between gadgets. They hold it by reference, so it has to
 * outlive them.
 */
#pragma once
// A fresh headless world for each App test: the virtual clock at 0, no
// scripted window events, no recorded boxes or addresses, and a recording
// gadget for the routing tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/App.h"
#include "framework/app/Gadget.h"
#include "framework/app/GadgetManager.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/OpenUrl.h"
#include "platform/WindowScript.h"

// Writes every call it gets into a shared log, as "name:call args".
class ProbeGadget : public Gadget {
public:
    ProbeGadget(App* app, std::vector<std::string>& log, const char* name, float left, float top, float width,
                float height)
        : Gadget(app), mLog(log), mName(name) {
        mDebugName = name;
        x = left;
        y = top;
        w = width;
        h = height;
    }
    // Deletion is logged too, so the log must still exist then; an App local to the test body is
    // gone before the fixture's members are.
    ~ProbeGadget() override { Note("deleted"); }

    void Update() override {
        Note("update");
        if (mKillInUpdate) Kill();
        if (mAddInUpdate) {
            Gadget* extra = mAddInUpdate;
            // Cleared before the Add, so the gadget is handed over once and later updates do not
            // add it again.
            mAddInUpdate = nullptr;
            mManager->Add(extra);
        }
    }
    void Draw(Graphics*) override { Note("draw"); }
    // Move, down, enter and leave are noted first and then passed to the base class, so whatever
    // that triggers is logged after them. The other handlers stop at the log.
    void MouseMove(int px, int py) override {
        Note("move " + Pos(px, py));
        Gadget::MouseMove(px, py);
    }
    void MouseDrag(int px, int py, int button) override { Note("drag " + Pos(px, py) + " b" + std::to_string(button)); }
    // Button 0 pressed at 10,20 on a probe named "g" logs "g:down 10,20 b0".
    void MouseDown(int px, int py, int button) override {
        Note("down " + Pos(px, py) + " b" + std::to_string(button));
        Gadget::MouseDown(px, py, button);
    }
    void MouseUp(int px, int py, int button) override { Note("up " + Pos(px, py) + " b" + std::to_string(button)); }
    void MouseWheel(int px, int py, int delta) override { Note("wheel " + Pos(px, py) + " " + std::to_string(delta)); }
    void KeyDown(int key) override { Note("keydown " + std::to_string(key)); }
    void KeyUp(int key) override { Note("keyup " + std::to_string(key)); }
    void KeyChar(int c) override { Note("char " + std::to_string(c)); }
    void MouseEnter() override {
        Note("enter");
        Gadget::MouseEnter();
    }
    void MouseLeave() override {
        Note("leave");
        Gadget::MouseLeave();
    }
    void OnActivate(bool active) override { Note(active ? "activate" : "deactivate"); }

    bool mKillInUpdate = false;
    Gadget* mAddInUpdate = nullptr;

private:
    static std::string Pos(int px, int py) { return std::to_string(px) + "," + std::to_string(py); }
    void Note(const std::string& what) { mLog.push_back(mName + ":" + what); }

    std::vector<std::string>& mLog;
    std::string mName;
};

class AppFixture : public testing::Test {
protected:
    void SetUp() override {
        platform::virtualclock::Set(0);
        // With no automatic advance, time moves by sleeping or by an explicit call, which makes
        // step and frame counts exact.
        platform::virtualclock::SetAutoAdvance(0);
        platform::windowscript::Reset();
        platform::urlscript::Reset();
        platform::ClearRecordedMessageBoxes();
    }
    // A test can end with events still scripted, such as a key press behind a close request; they
    // must not reach the next test.
    void TearDown() override { platform::windowscript::Reset(); }

    // The log entries since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap empties mLog but keeps the same vector object, which the probes still refer to.
        out.swap(mLog);
        return out;
    }

    std::vector<std::string> mLog;
};
