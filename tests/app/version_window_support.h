#pragma once

#include "app/dialog_support.h"
#include "app/pictures.h"
#include "app/versionlabel.h"
#include "platform/resources.h"

// For the windows that show the program's picture and version: the pictures are
// loaded, and the program's own version record is back in place after each test.
class VersionWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        initPictures();
    }
    void TearDown() override {
        setVersionModuleForTests(nullptr);
        DialogTest::TearDown();
    }
};
