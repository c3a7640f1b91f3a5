#include "framework/app/App.h"

// Kept apart from the rest of App so that every room can record its
// progress without linking the whole application object.
App* App::Instance = nullptr;
const char* App::mCurrentStep = "(none)";
const char* App::mCurrentObject = "App";
const char* App::mCurrentOperation = "Startup";
