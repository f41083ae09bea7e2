// Identifiers ignore letter case the same way under every locale. This suite
// runs under a Turkish locale (compiled into the build tree by CTest), whose
// case mapping pairs 'I' with dotless 'ı' and 'i' with dotted 'İ', so a
// comparison through it takes "VISIBLE" for no Visible.
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Forms.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/StdRegistration.h"
#include "platform/Streaming.h"

namespace {
// The locale is chosen before main, so the application object takes it up as
// it would a user's (it sets the process's locale from the environment).
const bool gTurkish = [] {
  setenv("LOCPATH", SETTINGS_LOCALE_DIR, 1);
  setenv("LC_ALL", "tr_TR.UTF-8", 1);
  return true;
}();

struct TPair {
  const char* A;
  const char* B;
  bool Same;
};
}  // namespace

// Without the locale this suite would prove nothing: make sure it is there.
TEST(TurkishLocale, IsTheProcesssLocale) {
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name), "tr_TR.UTF-8");
  EXPECT_NE(std::tolower('I'), 'i');
}

TEST(TurkishLocale, IdentifiersIgnoreAsciiCaseOnly) {
  const TPair pairs[] = {
      {"Visible", "VISIBLE", true},
      {"ItemIndex", "itemindex", true},
      {"TRadioButton", "tradiobutton", true},
      {"alClient", "ALCLIENT", true},
      {"i", "I", true},
      {"Visible", "Visable", false},
      {"I", "\xC4\xB1", false},  // dotless ı
      {"i", "\xC4\xB0", false},  // dotted İ
  };
  for (const TPair& p : pairs) {
    EXPECT_EQ(SameText(p.A, p.B), p.Same) << p.A << " / " << p.B;
    EXPECT_EQ(SameText(p.B, p.A), p.Same) << p.B << " / " << p.A;
  }
}

// Class, property, enumeration and component names in another case than
// their own, each with an I or an i, as a layout may write them.
TEST(TurkishLocale, ALayoutNamesClassesPropertiesAndValuesInAnyCase) {
  RegisterPlatformClasses();
  auto form = std::make_unique<TForm>(nullptr);
  LoadLayout(form.get(),
             "object LocaleForm: TFORM\n"
             "  CAPTION = 'Title'\n"
             "  object InfoLabel: tlabel\n"
             "    VISIBLE = FALSE\n"
             "    ALIGN = ALCLIENT\n"
             "    CAPTION = 'info'\n"
             "  end\n"
             "  object Choice: TRADIOBUTTON\n"
             "    CHECKED = TRUE\n"
             "    TABORDER = 1\n"
             "  end\n"
             "end\n");
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("INFOLABEL"));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->Visible());
  EXPECT_EQ(label->Align(), alClient);
  auto* choice = dynamic_cast<TRadioButton*>(form->FindComponent("choice"));
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->Checked());
  EXPECT_TRUE(choice->ClassNameIs("TRADIOBUTTON"));
  EXPECT_TRUE(choice->InheritsFromName("twincontrol"));
  EXPECT_TRUE(label->InheritsFromName("TGRAPHICCONTROL"));
}

TEST(TurkishLocale, ComponentNamesCollideInAnyCase) {
  TComponent owner(nullptr);
  auto* first = new TComponent(&owner);
  first->SetName("Item1");
  auto* second = new TComponent(&owner);
  EXPECT_THROW(second->SetName("ITEM1"), EComponentError);
  EXPECT_EQ(owner.FindComponent("iTEM1"), first);
}
