#include "app/about.h"
#include "app/version_window_support.h"

#include <QLabel>

namespace {
using AboutTest = VersionWindowTest;

TEST_F(AboutTest, ShowsIconNameAndVersionAndOkCloses) {
    TfrmAbout dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "About");
    EXPECT_EQ(child<QLabel>(dialog, "lblProductName")->text(), "Lumivant");
    EXPECT_EQ(child<QLabel>(dialog, "lblVersion")->text(), "Version 3.2.1 build 1430");
    EXPECT_FALSE(child<QLabel>(dialog, "imgProgramIcon")->pixmap().isNull());
    dialog.show();
    click(dialog, "btnOk");
    // Accepted shows that Ok ends the dialog with acceptance, not rejection.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts->asked().empty());
}

TEST_F(AboutTest, UnreadableVersionIsReportedAndShownAsUnknown) {
    // An empty module has no resource, so reading the version fails.
    const ResourceModule empty;
    setVersionModuleForTests(&empty);
    TfrmAbout dialog(nullptr);
    EXPECT_EQ(child<QLabel>(dialog, "lblVersion")->text(), "Version ??");
    ASSERT_EQ(prompts->asked().size(), 1u);
    EXPECT_EQ(prompts->asked()[0].kind, PromptKind::Error);
    EXPECT_TRUE(prompts->asked()[0].text.startsWith("Resource 1 not found."));
}
} // namespace
