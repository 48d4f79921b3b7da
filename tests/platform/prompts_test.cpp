#include "model/messages.h"
#include "platform/qt_prompts.h"
#include "support/qt_printers.h"
#include "support/scoped_prompts.h"

#include <gtest/gtest.h>

namespace {
TEST(QtNameFilter, DescriptionAndPatternPairs) {
    struct Case {
        const char* filter;
        const char* expected;
    } const cases[] = {
        {"Price List Files (*.plf)|*.plf", "Price List Files (*.plf)"},
        {"Lumivant Files (*.lvx)|*.lvx", "Lumivant Files (*.lvx)"},
        {"Tables|*.csv;*.txt", "Tables (*.csv *.txt)"},
        {"A|*.a|B (*.b)|*.b", "A (*.a);;B (*.b)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toQtNameFilter(c.filter), c.expected);
}

TEST(ModelMessages, GoToThePromptsOnceInstalled) {
    ScopedScriptedPrompts prompts;
    installModelMessageHook();
    ShowMessage("Unrecognised version of Parcel file. Please check for software updates.");
    ShowMessage("Unrecognised version of Price List file.", "Error");
    SetMessageHook({});
    const auto& asked = prompts->asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, PromptKind::Message);
    EXPECT_EQ(asked[0].caption, "");
    EXPECT_EQ(asked[0].text,
              "Unrecognised version of Parcel file. Please check for software updates.");
    EXPECT_EQ(asked[1].caption, "Error");
}
} // namespace
