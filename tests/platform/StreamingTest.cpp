// Layout descriptions: parsing, loading in stored order, references,
// handlers, fields, and the rejection of every kind of bad description.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "platform/StdRegistration.h"
#include "platform/Streaming.h"

namespace {

// Shared by every probe box's setters; the fixture's SetUp clears it before each test so each log
// holds only one load's assignments.
std::vector<std::string> gSetLog;
// Counts opInsert notifications heard by all probe boxes together; the test that reads it resets
// it itself, since SetUp does not.
int gInsertionsHeard = 0;

class TProbeBox : public TCustomControl {
  T_CLASS(TProbeBox, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
  long long Level = 0;
  std::string Text;
  TComponent* Partner = nullptr;
  TNotifyEvent OnPing;

 protected:
  // The base notification runs first, then only insertions are counted, so a test can tell how
  // many boxes were told of a new component.
  void Notification(TComponent* component, TOperation operation) override {
    TCustomControl::Notification(component, operation);
    if (operation == opInsert) ++gInsertionsHeard;
  }
};

// Built once on first call and then shared; it chains to ControlProperties, so Left, Width and the
// other inherited control properties resolve for TProbeBox as well.
const TPropTable& ProbeProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    TPublisher<TProbeBox>(t)
        .Integer(
            "Level", [](TProbeBox* b) { return b->Level; },
            [](TProbeBox* b, long long v) {
              // Each setter logs the component's name with the property, so the name must already
              // be set when stored values are applied; the load test compares this log to check
              // the order of assignments.
              gSetLog.push_back(b->Name() + ".Level");
              b->Level = v;
            })
        .String(
            "Text", [](TProbeBox* b) { return b->Text; },
            [](TProbeBox* b, const std::string& v) {
              gSetLog.push_back(b->Name() + ".Text");
              b->Text = v;
            })
        .Reference<TComponent>(
            "Partner", [](TProbeBox* b) { return b->Partner; },
            [](TProbeBox* b, TComponent* p) {
              gSetLog.push_back(b->Name() + ".Partner");
              b->Partner = p;
            })
        .Standard({"Align", "Visible", "TabOrder"})
        .Event<TNotifyEvent>("OnPing", [](TProbeBox* b, TNotifyEvent e) { b->OnPing = e; });
    return t;
  }();
  return table;
}

class TLayoutForm : public TForm {
  T_CLASS(TLayoutForm, TForm)
 public:
  using TForm::TForm;
  TProbeBox* First = nullptr;
  TMenuItem* Exit1 = nullptr;
  int Pings = 0;
  TObject* PingSender = nullptr;
  void FirstPing(TObject* sender) {
    ++Pings;
    PingSender = sender;
  }
  // Its signature differs from TNotifyEvent, so it exists only to be named in a layout and refused
  // as a handler that does not fit.
  void WrongShape(TObject*, bool&) {}
  // Handlers are looked up by the names in this table; a name missing from it is reported as an
  // unknown handler.
  const TMethodTable* MethodTable() const override {
    static const TMethodTable methods = [] {
      TMethodTable m;
      m.Add("FirstPing", &TLayoutForm::FirstPing);
      m.Add("WrongShape", &TLayoutForm::WrongShape);
      return m;
    }();
    return &methods;
  }
  // Returns nullptr unless a test installs a table; with a table, named components are bound to
  // the listed member pointers.
  const TFieldTable* FieldTable() const override { return Fields.get(); }
  std::unique_ptr<TFieldTable> Fields;
};

struct Streaming : ::testing::Test {
  // Runs once per suite; registration lets the class names written after the colon in a layout be
  // resolved and created with their property tables.
  static void SetUpTestSuite() {
    RegisterPlatformClasses();
    RegisterComponentClass(
        TProbeBox::StaticClass(), [](TComponent* o) { return new TProbeBox(o); }, &ProbeProperties());
    RegisterComponentClass(
        TLayoutForm::StaticClass(), [](TComponent* o) { return new TLayoutForm(o); }, &FormProperties());
  }
  void SetUp() override { gSetLog.clear(); }
  // Each test gets a fresh form with no owner, destroyed with the fixture.
  std::unique_ptr<TLayoutForm> form{new TLayoutForm(nullptr)};
};

// Exercises doubled quotes, # character codes, '+' string continuation, a $ hex number, a remark
// line, a reference to a later sibling, an event handler and a nested menu.
const char* const kGood = R"(object LayoutForm: TLayoutForm
  Left = 10
  Top = 20
  Width = 400
  Height = 300
  Caption = 'Stored ''caption'''
  Menu = MainMenu
  // a remark
  object First: TProbeBox
    Left = 5
    Width = 50
    Height = 20
    Partner = Second
    Text = 'USB && CPU TYPE'#13#10'SELECTION'
    Level = -11
    OnPing = FirstPing
    object Inner: TProbeBox
      Level = $10
    end
  end
  object Second: TProbeBox
    Text = 'one ' +
      'two'
    TabOrder = 0
  end
  object MainMenu: TMainMenu
    Left = 16
    Top = 8
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = '&Exit'
      end
    end
  end
end
)";

}  // namespace

TEST_F(Streaming, LoadsEveryComponentWithItsValuesInStoredOrder) {
  form->Fields = std::make_unique<TFieldTable>();
  form->Fields->Add("First", &TLayoutForm::First);
  form->Fields->Add("Exit1", &TLayoutForm::Exit1);
  // The field table is filled before loading so First and Exit1 are bound to their components
  // during the load.
  LoadLayout(form.get(), kGood);
  EXPECT_EQ(form->Name(), "LayoutForm");
  // The stored doubled quote '' becomes a single quote in the caption.
  EXPECT_EQ(form->Caption(), "Stored 'caption'");
  EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 400, 300));
  ASSERT_NE(form->First, nullptr);
  TProbeBox* first = form->First;
  auto* second = static_cast<TProbeBox*>(form->FindComponent("Second"));
  auto* inner = static_cast<TProbeBox*>(form->FindComponent("Inner"));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(first->Owner(), form.get());
  // Inner is owned by the form, not by First, even though it is nested inside First; nesting sets
  // only the parent.
  EXPECT_EQ(inner->Owner(), form.get());
  EXPECT_EQ(first->Parent(), form.get());
  EXPECT_EQ(inner->Parent(), first);
  // The ampersands stay doubled and #13#10 becomes a CR LF pair.
  EXPECT_EQ(first->Text, "USB && CPU TYPE\r\nSELECTION");
  EXPECT_EQ(first->Level, -11);
  // $10 is hexadecimal, so Inner's level is 16.
  EXPECT_EQ(inner->Level, 16);
  EXPECT_EQ(second->Text, "one two");
  EXPECT_EQ(first->Partner, second);  // a reference forward in the text
  // TabOrder, like Left and Width, is a standard property whose setter does not log, so it is
  // missing from the expected log below.
  EXPECT_EQ(second->TabOrder(), 0);
  // Values in stored order; references only once the whole tree exists.
  EXPECT_EQ(gSetLog,
            (std::vector<std::string>{"First.Text", "First.Level", "Inner.Level", "Second.Text", "First.Partner"}));
  ASSERT_TRUE(first->OnPing.Assigned());
  first->OnPing(first);
  EXPECT_EQ(form->Pings, 1);
  EXPECT_EQ(form->PingSender, first);
  ASSERT_NE(form->Menu(), nullptr);
  ASSERT_EQ(form->Menu()->Items()->Count(), 1);
  // Exit1 sits under File1, the menu's only top-level item, and the field was bound to that same
  // object.
  EXPECT_EQ(form->Menu()->Items()->Items(0)->Items(0), form->Exit1);
  EXPECT_EQ(form->Exit1->Caption(), "&Exit");
  // Loading leaves no component, nor the form itself, marked csLoading once it finishes.
  for (int i = 0; i < form->ComponentCount(); ++i)
    EXPECT_FALSE(form->Components(i)->ComponentState().contains(csLoading));
  EXPECT_FALSE(form->ComponentState().contains(csLoading));
}

struct BadCase {
  const char* text;
  const char* message;  // the error names the line and this
};

TEST_F(Streaming, RejectsABadDescriptionNamingTheLineAndLeavesNothingBehind) {
  const BadCase cases[] = {
      {"object LayoutForm: TLayoutForm\n  object A: TNoSuchClass\n  end\nend",
       "Layout line 2: unknown class TNoSuchClass"},
      {"object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    Colour = 1\n  end\nend",
       "Layout line 3: unknown property Colour of TProbeBox"},
      {"object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    Align = alSideways\n  end\nend",
       "Layout line 3: unknown value 'alSideways'"},
      {"object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    Partner = Nobody\n  end\nend",
       "Layout line 3: unknown component 'Nobody'"},
      {"object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    OnPing = NoHandler\n  end\nend",
       "Layout line 3: unknown handler 'NoHandler'"},
      {"object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    OnPing = WrongShape\n  end\nend",
       "Layout line 3: handler 'WrongShape' does not fit this event"},
      {"object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    Level = 'ten'\n  end\nend",
       "Layout line 3: integer expected, found a string"},
      {"object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    Level = 1\n  end\n", "'end' expected"},
      {"object LayoutForm: TLayoutForm\n  Caption = 'open\nend", "Layout line 2: unterminated string"},
      {"object LayoutForm: TLayoutForm\n  Caption 'x'\nend", "Layout line 2: '=' expected"},
      {"object LayoutForm: TLayoutForm\n  object A: TProbeBox\n  end\n  object a: TProbeBox\n  end\nend",
       "Layout line 4: A component named a already exists"},
      {"object LayoutForm: TLayoutForm\n  object X: TMenuItem\n  end\nend", "Layout line 2: menu item X must stand"},
      {"object LayoutForm: TLayoutForm\n  object M: TMainMenu\n    object B: TProbeBox\n    end\n  end\nend",
       "Layout line 3: TProbeBox B cannot stand inside TMainMenu"},
      {"object Other: TForm\nend", "Layout line 1: the layout describes a TForm, not a TLayoutForm"},
      {"object LayoutForm: TLayoutForm\nend\nextra", "Layout line 3: text after the final 'end'"},
      {"object LayoutForm: TLayoutForm\n  Width = 12abc\nend", "Layout line 2: malformed number"},
  };
  // A new form for each case shows that a failed load removes everything it had created so far,
  // leaving no owned components and no child controls.
  for (const BadCase& c : cases) {
    TLayoutForm f(nullptr);
    try {
      LoadLayout(&f, c.text);
      // Reached only if the load returns without throwing.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.ComponentCount(), 0) << c.text;
    EXPECT_EQ(f.ControlCount(), 0) << c.text;
  }
}

TEST_F(Streaming, AFieldWithoutItsComponentRejectsTheLayout) {
  form->Fields = std::make_unique<TFieldTable>();
  // The field names a component the layout lacks, so an otherwise valid layout must fail and leave
  // First unset.
  form->Fields->Add("Missing", &TLayoutForm::First);
  try {
    LoadLayout(form.get(), kGood);
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    EXPECT_NE(std::string(e.what()).find("no component named Missing"), std::string::npos) << e.what();
  }
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->First, nullptr);
}

TEST_F(Streaming, PictureDataCarriesTheClassNameAndAByteCount) {
  // Expected bytes: 10 is the length of the 10-character class name, then the name, then the count
  // 3 in four bytes with the low byte first, then the data.
  const std::vector<uint8_t> data = PictureData("TJPEGImage", {1, 2, 3});
  const std::vector<uint8_t> expected = {10, 'T', 'J', 'P', 'E', 'G', 'I', 'm', 'a', 'g', 'e', 3, 0, 0, 0, 1, 2, 3};
  EXPECT_EQ(data, expected);
}

TEST_F(Streaming, APreloadedDescriptionLoadsTheSameAndFailsTheSame) {
  // The preloaded result is taken by the next LoadLayout of the same text.
  PreloadLayout(kGood);
  LoadLayout(form.get(), kGood);
  EXPECT_EQ(form->Caption(), "Stored 'caption'");
  ASSERT_NE(form->FindComponent("Inner"), nullptr);
  EXPECT_EQ(static_cast<TProbeBox*>(form->FindComponent("Inner"))->Level, 16);
  // Only one load takes the preloaded result; the next one reads the text.
  TLayoutForm again(nullptr);
  LoadLayout(&again, kGood);
  EXPECT_EQ(again.Caption(), "Stored 'caption'");

  // The same text as the unterminated-string case above; both paths must give the identical
  // message.
  const std::string bad = "object LayoutForm: TLayoutForm\n  Caption = 'open\nend";
  std::string direct, preloaded;
  try {
    TLayoutForm f(nullptr);
    LoadLayout(&f, bad);
  } catch (const EReadError& e) {
    direct = e.what();
  }
  PreloadLayout(bad);
  try {
    TLayoutForm f(nullptr);
    LoadLayout(&f, bad);
  } catch (const EReadError& e) {
    preloaded = e.what();
  }
  EXPECT_EQ(direct, "Layout line 2: unterminated string");
  EXPECT_EQ(preloaded, direct);
}

TEST_F(Streaming, RefusesNumbersAndCharactersOutOfRangeInsteadOfChangingThem) {
  const auto probe = [](const std::string& line) {
    return "object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    " + line + "\n  end\nend";
  };
  struct RangeCase {
    std::string text;
    const char* message;
  };
  // The first six exceed the signed 64-bit range: 2^64-1, one below the 64-bit minimum, one above
  // the 64-bit maximum, and a 401-digit decimal. The character codes are one past 1114111, the
  // first surrogate 55296 and the last surrogate 57343.
  const RangeCase cases[] = {
      {"Level = $FFFFFFFFFFFFFFFFFFFFFFFF", "Layout line 3: number out of range: $FFFFFFFFFFFFFFFFFFFFFFFF"},
      {"Level = $FFFFFFFFFFFFFFFF", "Layout line 3: number out of range"},
      {"Level = -$8000000000000001", "Layout line 3: number out of range"},
      {"Level = 99999999999999999999", "Layout line 3: number out of range: 99999999999999999999"},
      {"Level = 9223372036854775808", "Layout line 3: number out of range"},
      {"Level = 1" + std::string(400, '0') + ".5", "Layout line 3: number out of range"},
      // In the 64-bit range, out of a 32-bit property's.
      {"Level = -$8000000000000000", "Layout line 3: Level: -9223372036854775808 is out of range"},
      {"Width = 99999999999", "Layout line 3: Width: 99999999999 is out of range"},
      {"Left = -2147483649", "Layout line 3: Left: -2147483649 is out of range"},
      {"TabOrder = 4294967296", "Layout line 3: TabOrder: 4294967296 is out of range"},
      {"Text = 'a'#1114112", "Layout line 3: character code #1114112 is not a Unicode character"},
      {"Text = #55296", "Layout line 3: character code #55296 is not a Unicode character"},
      {"Text = #57343'b'", "Layout line 3: character code #57343 is not a Unicode character"},
      {"Text = #99999999999999999999999", "is not a Unicode character"},
  };
  for (const RangeCase& c : cases) {
    TLayoutForm f(nullptr);
    const std::string text = probe(c.text);
    try {
      LoadLayout(&f, text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " -> " << e.what();
    }
    // A refused value must also leave no components behind.
    EXPECT_EQ(f.ComponentCount(), 0) << c.text;
  }
  // The edges of each range are values like any other.
  TLayoutForm f(nullptr);
  // -2147483648 and $7FFFFFFF are the 32-bit limits; 1114111 is the highest code point, and 55295
  // and 57344 sit just below and above the surrogate range.
  LoadLayout(&f,
             "object LayoutForm: TLayoutForm\n  object A: TProbeBox\n    Level = -2147483648\n"
             "    Text = #1114111#55295#57344\n  end\n  object B: TProbeBox\n    Level = $7FFFFFFF\n  end\nend");
  auto* a = static_cast<TProbeBox*>(f.FindComponent("A"));
  auto* b = static_cast<TProbeBox*>(f.FindComponent("B"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Level, -2147483648LL);
  // The UTF-8 encodings of 1114111, 55295 and 57344, in that order.
  EXPECT_EQ(a->Text, "\xF4\x8F\xBF\xBF\xED\x9F\xBF\xEE\x80\x80");
  EXPECT_EQ(b->Level, 2147483647);
}

namespace {
// Boxes nested inside each other, `depth` objects in all with the form.
std::string Nested(int depth) {
  std::string text = "object LayoutForm: TLayoutForm\n";
  // Each box opens on its own line, so box i is on line i+1 and the object at depth d is on line
  // d.
  for (int i = 1; i < depth; ++i) text += "object B" + std::to_string(i) + ": TProbeBox\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}
}  // namespace

TEST_F(Streaming, RefusesNestingFarBeyondAnyFormWithoutRunningOutOfStack) {
  {
    TLayoutForm f(nullptr);
    // 200 objects in all, the deepest allowed: the form plus 199 boxes.
    LoadLayout(&f, Nested(200));
    EXPECT_EQ(f.ComponentCount(), 199);
  }
  for (int depth : {201, 20000}) {
    const std::string text = Nested(depth);
    for (bool preload : {false, true}) {
      if (preload) PreloadLayout(text);
      TLayoutForm f(nullptr);
      try {
        LoadLayout(&f, text);
        ADD_FAILURE() << "accepted " << depth << " levels";
      } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Layout line 201: objects nested more than 200 deep");
      }
      // The partly built chain of boxes is removed after the failure.
      EXPECT_EQ(f.ComponentCount(), 0);
    }
  }
}

// Loading makes every component in turn; none is told of each later one (that
// made loading cost the square of the count), while a component made after
// the load is announced to all as before.
TEST_F(Streaming, ALoadDoesNotTellEachComponentOfEveryLaterOne) {
  // 300 sibling boxes, each of which would hear every later insertion if the load announced them.
  std::string text = "object LayoutForm: TLayoutForm\n";
  for (int i = 1; i <= 300; ++i) text += "object Box" + std::to_string(i) + ": TProbeBox\nend\n";
  text += "end\n";
  gInsertionsHeard = 0;
  LoadLayout(form.get(), text);
  ASSERT_EQ(form->ComponentCount(), 300);
  EXPECT_EQ(gInsertionsHeard, 0);
  // Name lookup ignores case, so box300 finds Box300, the last of the 300 created.
  EXPECT_EQ(form->FindComponent("box300"), form->Components(299));
  // Made after the load and owned by the form, so each of the 300 boxes hears one insertion.
  new TComponent(form.get());
  EXPECT_EQ(gInsertionsHeard, 300);
}
