/*
 * Reads the version record from the test module when one is set, otherwise from the program's own
 * module, and writes its text into the label.
 */
#include "app/versionlabel.h"

#include "components/vinfo.h"
#include "platform/guard.h"
#include "platform/resources.h"

#include <QLabel>

namespace {
const ResourceModule* moduleForTests = nullptr;
}

void setVersionModuleForTests(const ResourceModule* module) {
    moduleForTests = module;
}

void showProgramVersion(QLabel* label) {
    guarded([&] {
        TVersionInfo info;
        info.Load(moduleForTests ? *moduleForTests : programModule());
        label->setText(VersionText(info.FixedInfo()));
    });
}
