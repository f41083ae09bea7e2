// Standard controls: labels painted on their parent, buttons with their
// dialog keys, check boxes, radio buttons and memos with native peers. Code
// and real input through the peers run the same model operations, and fire
// their events in the same order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/qt/QtBridge.h"

namespace {

// Each test gets a fresh form; controls made through Add name the form as their owner, and the log
// is declared first so it is destroyed after the form.
struct ShownForm : ::testing::Test {
  std::vector<std::string> log;  // outlives the form and its controls
  std::unique_ptr<TForm> form{new TForm(nullptr)};

  template <class T>
  T* Add(TWinControl* parent, TRect bounds, const std::string& caption = "") {
    // The form is the owner whatever parent is given, so controls placed inside a panel or group
    // box still belong to the form.
    auto* c = new T(form.get());
    c->SetParent(parent);
    c->SetBoundsRect(bounds);
    // An empty caption means no call at all, so a control keeps the caption it starts with; the
    // memo test relies on this when it reads its name back as its first line.
    if (!caption.empty()) c->SetCaption(caption);
    return c;
  }
  // Logs "name: click" and what the handler sees of the model at that moment.
  TNotifyEvent Logger(const std::string& name, std::function<std::string()> seen = nullptr) {
    // name and seen are captured by value, so the handler stays valid after Logger returns. With
    // name "box", seen giving "1" and a sender named Box, the entry is "box: click 1 by Box". A
    // null sender drops the " by" part. A non-null sender is assumed to be a TComponent.
    return TNotifyEvent::Lambda([this, name, seen](TObject* sender) {
      log.push_back(name + ": click" + (seen ? " " + seen() : "") +
                    (sender ? " by " + static_cast<TComponent*>(sender)->Name() : ""));
    });
  }
  // Peers are read only after this. The radio logger still checks for a null peer, because
  // handlers can run while the form is not yet shown.
  void Show() {
    form->SetBounds(100, 100, 420, 320);
    form->Show();
    PumpEvents();
  }
  // The key goes to whichever control has the focus, so tests set the focus and pump events before
  // calling this.
  void Key(Qt::Key key) { KeyToFocus(key); }
  // Runs after every ShownForm test, before the fixture's members are destroyed.
  void TearDown() override { ReleasePointer(); }
};

// One character per state, so three radio buttons read as a string such as "010".
std::string Bool(bool b) { return b ? "1" : "0"; }

// ---------------------------------------------------------------------------
// Labels

// A plain host for windowless children.
class THost : public TCustomControl {
  // Lime lets the colour tests see that a label takes its parent's colour. The 200-pixel width is
  // the width an alTop label stretches to.
  T_CLASS(THost, TCustomControl)
 public:
  explicit THost(TComponent* owner) : TCustomControl(owner) {
    SetColor(clLime);
    SetBounds(0, 0, 200, 100);
  }
};

// Measures with the control's own font converted to a QFont, so expectations follow whatever font
// the label draws with.
QFontMetrics Metrics(const TControl& c) { return QFontMetrics(ToQFont(*c.Font())); }
// The height a line of text takes when laid out, as labels measure it.
int LineHeight(const TControl& c) { return Metrics(c).boundingRect(QRect(0, 0, 1000, 1000), 0, "X").height(); }

TEST(Label, AutoSizeFitsTheTextAndARightJustifiedLabelKeepsItsRightEdge) {
  THost host(nullptr);
  auto* label = new TLabel(&host);
  EXPECT_TRUE(label->AutoSize());
  label->SetParent(&host);
  // These bounds are only a starting point: the caption set next resizes the label but keeps Left
  // 10 and Top 10.
  label->SetBounds(10, 10, 100, 40);
  label->SetCaption("Hello");
  const QFontMetrics fm = Metrics(*label);
  EXPECT_EQ(label->BoundsRect(),
            Bounds(10, 10, fm.boundingRect(QRect(0, 0, 1000, 1000), 0, "Hello").width(), LineHeight(*label)));
  // Two lines, and "&&" measures as one ampersand.
  label->SetCaption("A&&B\r\nsecond line");
  // The height covers both lines. The width is the advance of the wider line, "second line".
  EXPECT_EQ(label->Height(), fm.boundingRect(QRect(0, 0, 1000, 1000), 0, "A&B\nsecond line").height());
  EXPECT_EQ(label->Width(), fm.horizontalAdvance("second line"));
  // Records the right edge, then shrinks the caption under right justification. Say the right edge
  // is 10 + 70 = 80 and "x" is w wide: Left must become 80 - w.
  const int right = label->Left() + label->Width();
  label->SetAlignment(taRightJustify);
  label->SetCaption("x");
  EXPECT_EQ(label->Left() + label->Width(), right);
  // Without AutoSize the bounds stay whatever the caption.
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 50, 30);
  label->SetCaption("a much longer caption than fits");
  EXPECT_EQ(label->BoundsRect(), Bounds(0, 0, 50, 30));
}

TEST(Label, WordWrapKeepsTheWidthAndAlignTopFollowsTheFont) {
  THost host(nullptr);
  auto* label = new TLabel(&host);
  label->SetParent(&host);
  label->SetAutoSize(false);
  // A height of 10 is smaller than one line; without AutoSize it must survive both the wrap
  // setting and the caption.
  label->SetBounds(0, 0, 60, 10);
  label->SetWordWrap(true);
  label->SetCaption("one two three four");
  EXPECT_EQ(label->BoundsRect(), Bounds(0, 0, 60, 10));
  // Turning AutoSize on with wrapping keeps the width within the 60 already set and grows the
  // height to at least two lines.
  label->SetAutoSize(true);
  EXPECT_LE(label->Width(), 60);
  EXPECT_GT(label->Width(), 30);
  EXPECT_GE(label->Height(), 2 * LineHeight(*label));
  auto* top = new TLabel(&host);
  top->SetParent(&host);
  top->SetCaption("Heading");
  // alTop places the label at the host's top-left, as wide as the host (200) and one line high.
  top->SetAlign(alTop);
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 200, LineHeight(*top)));
  // The height follows the new font: with a font height of -24 the line becomes taller than 24
  // pixels, and the width stays the host's.
  top->Font()->SetHeight(-24);
  EXPECT_EQ(top->Height(), LineHeight(*top));
  EXPECT_GT(top->Height(), 24);
  EXPECT_EQ(top->Width(), 200);
}

struct PlaceCase {
  TAlignment alignment;
  TTextLayout layout;
  // One code per axis, compared against what the where lambda returns; 2 means neither edge nor
  // centre and never matches.
  int expectLeft, expectTop;  // -1: at the start, 0: centred, 1: at the end
};

TEST(Label, AlignmentAndLayoutPlaceTheWholeTextBlock) {
  // Each alignment and each layout appears twice, paired differently, so one axis cannot pass by
  // following the other.
  const PlaceCase cases[] = {
      {taLeftJustify, tlTop, -1, -1}, {taCenter, tlCenter, 0, 0},       {taRightJustify, tlBottom, 1, 1},
      {taRightJustify, tlTop, 1, -1}, {taLeftJustify, tlCenter, -1, 0}, {taCenter, tlBottom, 0, 1},
  };
  // A new host for every case, so ink from an earlier case cannot be counted.
  for (const PlaceCase& c : cases) {
    THost host(nullptr);
    host.SetColor(clWhite);
    auto* label = new TLabel(&host);
    label->SetParent(&host);
    label->SetAutoSize(false);
    label->SetBounds(20, 10, 160, 80);
    // Two lines of unequal width, so the check is on where the whole block sits, not only its
    // first line.
    label->SetCaption("WWW\r\nW");
    label->SetAlignment(c.alignment);
    label->SetLayout(c.layout);
    std::unique_ptr<TBitmap> b(RenderControl(&host));
    const TInk ink = InkIn(*b, label->BoundsRect());
    ASSERT_GT(ink.Count, 0);
    // The ink may span at most one full line spacing plus one glyph height, which is the height of
    // two lines with no gap beyond the usual spacing.
    const int h = Metrics(*label).lineSpacing() + Metrics(*label).height();
    // Classifies the span [start, end] inside [lo, hi]. With lo 20, hi 180: ink 22..60 gives
    // before 2, so -1. Ink 80..120 gives gaps 60 and 60, so 0. Ink 100..177 gives after 3, so 1.
    // The start test comes first, so a block touching both edges reads as -1.
    auto where = [](int start, int end, int lo, int hi) {
      const int before = start - lo, after = hi - end;
      return before < 4 ? -1 : after < 4 ? 1 : (std::abs(before - after) <= 3 ? 0 : 2);
    };
    // 20..180 and 10..90 are the label's edges from its SetBounds(20, 10, 160, 80).
    EXPECT_EQ(where(ink.Left, ink.Right, 20, 180), c.expectLeft) << c.alignment << " " << c.layout;
    EXPECT_EQ(where(ink.Top, ink.Bottom, 10, 90), c.expectTop) << c.alignment << " " << c.layout;
    EXPECT_LE(ink.Bottom - ink.Top, h);
  }
}

TEST(Label, ShortcutsAreUnderlinedAndADoubledAmpersandShowsOnce) {
  THost host(nullptr);
  host.SetColor(clWhite);
  auto make = [&](const char* caption, bool accel, int top) {
    auto* l = new TLabel(&host);
    l->SetParent(&host);
    // With accelerator characters off, "A&B" shows its ampersand as is, so it should match "A&&B"
    // shown with them on, pixel for pixel.
    l->SetShowAccelChar(accel);
    l->SetBounds(0, top, 10, 10);
    l->SetCaption(caption);
    return l;
  };
  TLabel* doubled = make("A&&B", true, 0);
  TLabel* plain = make("A&B", false, 20);
  TLabel* shortcut = make("&Hello", true, 40);
  TLabel* noShortcut = make("Hello", true, 60);
  std::unique_ptr<TBitmap> b(RenderControl(&host));
  EXPECT_EQ(doubled->Width(), plain->Width());
  EXPECT_EQ(b->Image().copy(ToQRect(doubled->BoundsRect())), b->Image().copy(ToQRect(plain->BoundsRect())));
  // The underline adds ink below the first letter only.
  const TInk with = InkIn(*b, shortcut->BoundsRect()), without = InkIn(*b, noShortcut->BoundsRect());
  EXPECT_GT(with.Count, without.Count);
  // The underline lies below the baseline, so the ink reaches lower relative to the label's top.
  EXPECT_GT(with.Bottom - shortcut->Top(), without.Bottom - noShortcut->Top());
  const int firstLetter = Metrics(*shortcut).horizontalAdvance("H");
  // A one-pixel row at the lowest ink, where only the underline can be. It must end within the
  // first letter's advance, plus one pixel.
  const TInk under = InkIn(*b, Bounds(0, with.Bottom - 1, 200, 1));
  EXPECT_LE(under.Right, firstLetter + 1);
}

TEST(Label, OpaqueLabelsFillWithTheirColourWhichFollowsTheParent) {
  THost host(nullptr);
  auto* label = new TLabel(&host);
  label->SetParent(&host);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 50, 20);
  // The label takes the host's colour and keeps following it until it is given its own.
  EXPECT_EQ(label->Color(), clLime);
  host.SetColor(clYellow);
  EXPECT_EQ(label->Color(), clYellow);
  EXPECT_TRUE(label->ControlStyle().contains(csOpaque));
  label->SetColor(clRed);
  std::unique_ptr<TBitmap> b(RenderControl(&host));
  // (12, 12) lies inside the label's 10, 10, 50 x 20 bounds, so the label's own fill shows there.
  EXPECT_EQ(PixelRGB(*b, 12, 12), 0xFF0000u);
  label->SetTransparent(true);
  EXPECT_FALSE(label->ControlStyle().contains(csOpaque));
  b.reset(RenderControl(&host));
  // Once transparent, the label no longer fills, and the host's yellow shows at the same pixel.
  EXPECT_EQ(PixelRGB(*b, 12, 12), 0xFFFF00u);
}

TEST(Label, ADisabledLabelIsEngravedInTheShadowColours) {
  THost host(nullptr);
  host.SetColor(clWhite);
  auto* label = new TLabel(&host);
  label->SetParent(&host);
  label->SetCaption("MMMM");
  // Counts from the host's origin over the label's size, so the label is taken to sit at 0, 0,
  // where no bounds were set for it.
  auto count = [&](uint32_t rgb) {
    std::unique_ptr<TBitmap> b(RenderControl(&host));
    int n = 0;
    for (int y = 0; y < label->Height(); ++y)
      for (int x = 0; x < label->Width(); ++x) n += PixelRGB(*b, x, y) == rgb;
    return n;
  };
  // The alpha byte is masked off so the values compare with PixelRGB's 24-bit result.
  const uint32_t text = ToQRgb(clWindowText) & 0xFFFFFF, shadow = ToQRgb(clBtnShadow) & 0xFFFFFF;
  EXPECT_GT(count(text), 0);
  EXPECT_EQ(count(shadow), 0);
  label->SetEnabled(false);
  EXPECT_EQ(count(text), 0);
  EXPECT_GT(count(shadow), 0);
}

// ---------------------------------------------------------------------------
// Buttons

TEST_F(ShownForm, AButtonClicksByMouseSpaceAndEnterAndShowsItsMnemonic) {
  auto* button = Add<TButton>(form.get(), Bounds(10, 10, 75, 25), "&Go");
  button->SetName("Go");
  button->SetOnClick(Logger("go"));
  Show();
  auto* peer = dynamic_cast<QPushButton*>(button->Peer());
  ASSERT_NE(peer, nullptr);
  // The peer keeps the ampersand, so the native button shows G as its mnemonic.
  EXPECT_EQ(peer->text(), "&Go");
  ClickAt(button, {30, 12});
  EXPECT_EQ(log, (std::vector<std::string>{"go: click by Go"}));
  button->SetFocus();
  PumpEvents();
  ASSERT_TRUE(button->Focused());
  // Space and Return each click the focused button, taking the log from 1 entry to 3.
  Key(Qt::Key_Space);
  Key(Qt::Key_Return);
  EXPECT_EQ(log.size(), 3u);
  // A click from code goes through the same handler, which makes 4.
  button->Click();
  EXPECT_EQ(log.size(), 4u);
  // Its shortcut letter clicks it too, through the same click.
  QTest::keyClick(form->Peer(), Qt::Key_G, Qt::AltModifier);
  PumpEvents(300);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(ShownForm, EnterGoesToTheDefaultButtonUnlessAnotherButtonHasTheFocusAndEscToCancel) {
  auto* ok = Add<TButton>(form.get(), Bounds(10, 10, 75, 25), "OK");
  auto* cancel = Add<TButton>(form.get(), Bounds(90, 10, 75, 25), "Cancel");
  auto* other = Add<TButton>(form.get(), Bounds(170, 10, 75, 25), "Other");
  auto* box = Add<TCheckBox>(form.get(), Bounds(10, 50, 97, 17), "Box");
  ok->SetName("OK");
  cancel->SetName("Cancel");
  other->SetName("Other");
  ok->SetDefault(true);
  cancel->SetCancel(true);
  for (TButton* b : {ok, cancel, other}) b->SetOnClick(Logger(b->Name()));
  Show();
  EXPECT_TRUE(dynamic_cast<QPushButton*>(ok->Peer())->isDefault());
  // A check box has the focus, not a button, so Return goes to the default OK and Escape to the
  // cancelling button.
  box->SetFocus();
  PumpEvents();
  Key(Qt::Key_Return);
  Key(Qt::Key_Escape);
  other->SetFocus();
  PumpEvents();
  // A focused non-default button takes Return itself instead of OK.
  Key(Qt::Key_Return);
  EXPECT_EQ(log, (std::vector<std::string>{"OK: click by OK", "Cancel: click by Cancel", "Other: click by Other"}));
  // The form's dialog key reaches the buttons as CM_DIALOGKEY.
  log.clear();
  // 27 is the Escape virtual-key code. The result is 1 only from the button that handles the key;
  // only Cancel handles it, and it clicks once.
  EXPECT_EQ(ok->Perform(CM_DIALOGKEY, 27, 0), 0);
  EXPECT_EQ(cancel->Perform(CM_DIALOGKEY, 27, 0), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Cancel: click by Cancel"}));
  // A disabled default button takes nothing.
  ok->SetEnabled(false);
  box->SetFocus();
  PumpEvents();
  log.clear();
  // With the default button disabled, Return from the check box clicks nothing.
  Key(Qt::Key_Return);
  EXPECT_TRUE(log.empty());
}

TEST_F(ShownForm, TabVisitsTheTabStopsInTabOrderAndSkipsUncheckedRadioButtons) {
  auto* first = Add<TButton>(form.get(), Bounds(10, 10, 75, 25), "First");
  auto* checked = Add<TRadioButton>(form.get(), Bounds(10, 40, 113, 17), "Checked");
  auto* unchecked = Add<TRadioButton>(form.get(), Bounds(10, 60, 113, 17), "Unchecked");
  auto* box = Add<TCheckBox>(form.get(), Bounds(10, 80, 97, 17), "Box");
  checked->SetChecked(true);
  // Tab order starts as first 0, checked 1, unchecked 2, box 3. Moving first to 3 gives checked,
  // unchecked, box, first. From checked, Tab skips unchecked and reaches box, then first, then
  // wraps to checked.
  first->SetTabOrder(3);
  std::vector<std::string> entered;
  for (TWinControl* c : std::vector<TWinControl*>{first, checked, unchecked, box})
    c->SetOnEnter(TNotifyEvent::Lambda([&entered, c](TObject*) { entered.push_back(c->Caption()); }));
  Show();
  checked->SetFocus();
  PumpEvents();
  ASSERT_TRUE(checked->Focused());
  // Drops the enter that SetFocus itself caused.
  entered.clear();
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(entered, (std::vector<std::string>{"Box", "First", "Checked"}));
  EXPECT_FALSE(unchecked->TabStop());
}

// ---------------------------------------------------------------------------
// Check boxes

TEST_F(ShownForm, ACheckBoxTogglesByClickAndSpaceAndFiresOnceEachTime) {
  auto* box = Add<TCheckBox>(form.get(), Bounds(10, 10, 97, 17), "Box");
  box->SetName("Box");
  box->SetOnClick(Logger("box", [box] { return Bool(box->Checked()); }));
  Show();
  auto* peer = dynamic_cast<QCheckBox*>(box->Peer());
  ASSERT_NE(peer, nullptr);
  // Clicks the box itself; the next click lands on the caption area.
  ClickAt(box, {5, 8});
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(peer->isChecked());
  ClickAt(box, {80, 8});  // anywhere on the control, as a classic box
  EXPECT_FALSE(box->Checked());
  box->SetFocus();
  PumpEvents();
  Key(Qt::Key_Space);
  // Each entry shows the state already changed when OnClick runs.
  EXPECT_EQ(log, (std::vector<std::string>{"box: click 1 by Box", "box: click 0 by Box", "box: click 1 by Box"}));
  EXPECT_EQ(peer->checkState(), Qt::Checked);
}

TEST_F(ShownForm, TheModelDecidesTheCheckStateNotQt) {
  auto* box = Add<TCheckBox>(form.get(), Bounds(10, 10, 97, 17), "Locked");
  // A handler that refuses the change puts the state back from inside the click.
  box->SetOnClick(TNotifyEvent::Lambda([box](TObject*) { box->SetState(cbUnchecked); }));
  Show();
  ClickAt(box, {5, 8});
  EXPECT_EQ(box->State(), cbUnchecked);
  EXPECT_EQ(dynamic_cast<QCheckBox*>(box->Peer())->checkState(), Qt::Unchecked);
}

struct ToggleCase {
  bool allowGrayed;
  TCheckBoxState from, to;
};

TEST(CheckBox, ToggleStepsThroughTheStatesAndCodeFiresOnClickTooButNotWhileLoading) {
  // Without AllowGrayed, a grayed box goes to checked. With it, the states cycle unchecked,
  // grayed, checked, unchecked.
  const ToggleCase cases[] = {
      {false, cbUnchecked, cbChecked}, {false, cbChecked, cbUnchecked}, {false, cbGrayed, cbChecked},
      {true, cbUnchecked, cbGrayed},   {true, cbGrayed, cbChecked},     {true, cbChecked, cbUnchecked},
  };
  for (const ToggleCase& c : cases) {
    // No parent and no peer: Toggle and the state setters work on the model alone.
    TCheckBox box(nullptr);
    box.SetAllowGrayed(c.allowGrayed);
    box.SetState(c.from);
    int clicks = 0;
    box.SetOnClick(TNotifyEvent::Lambda([&](TObject*) { ++clicks; }));
    box.Toggle();
    EXPECT_EQ(box.State(), c.to) << c.allowGrayed << " " << c.from;
    EXPECT_EQ(clicks, 1);
    box.SetState(c.to);  // the current value: nothing
    EXPECT_EQ(clicks, 1);
  }
  TCheckBox box(nullptr);
  int clicks = 0;
  box.SetOnClick(TNotifyEvent::Lambda([&](TObject*) { ++clicks; }));
  // Changing the state from code fires OnClick once.
  box.SetChecked(true);
  EXPECT_EQ(clicks, 1);
  // While loading, the setters fire nothing, and Loaded fires nothing either. The state is simply
  // the last one set, cbChecked.
  box.BeginLoading();
  box.SetChecked(false);
  box.SetState(cbChecked);
  static_cast<TComponent&>(box).Loaded();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(box.Checked());
}

// ---------------------------------------------------------------------------
// Radio buttons

struct RadioFixture : ShownForm {
  TPanel* panel = nullptr;
  TRadioButton *a = nullptr, *b = nullptr, *c = nullptr, *elsewhere = nullptr;
  void SetUp() override {
    panel = Add<TPanel>(form.get(), Bounds(0, 0, 300, 200));
    panel->SetName("Panel");
    panel->SetCaption("");
    a = Add<TRadioButton>(panel, Bounds(10, 10, 113, 17), "A");
    b = Add<TRadioButton>(panel, Bounds(10, 30, 113, 17), "B");
    c = Add<TRadioButton>(panel, Bounds(10, 50, 113, 17), "C");
    // This button has a different parent, so it forms its own group. Checking A does not uncheck
    // it.
    elsewhere = Add<TRadioButton>(form.get(), Bounds(310, 10, 100, 17), "Elsewhere");
    a->SetName("A");
    b->SetName("B");
    c->SetName("C");
    elsewhere->SetChecked(true);
    for (TRadioButton* r : {a, b, c})
      r->SetOnClick(Logger(r->Name(), [this, r] {
        return Bool(a->Checked()) + Bool(b->Checked()) + Bool(c->Checked()) + " tab " + Bool(r->TabStop()) + " peer " +
               Bool(r->Peer() && dynamic_cast<QRadioButton*>(r->Peer())->isChecked());
      }));
    a->SetChecked(true);
    // Clears the "A: click 100" entry that checking A in SetUp just logged.
    log.clear();
  }
};

TEST_F(RadioFixture, CheckingStoresUnchecksTheSiblingsAndThenClicksBeforeTheSetterReturns) {
  Show();
  b->SetChecked(true);
  log.push_back("returned");
  // "010" and "tab 1 peer 1" show that B is checked, A cleared, B a tab stop and its peer updated
  // before OnClick runs. The handler runs before SetChecked returns.
  EXPECT_EQ(log, (std::vector<std::string>{"B: click 010 tab 1 peer 1 by B", "returned"}));
  // Unchecking a button also takes away its tab stop.
  EXPECT_FALSE(a->TabStop());
  EXPECT_FALSE(dynamic_cast<QRadioButton*>(a->Peer())->isChecked());
  EXPECT_TRUE(elsewhere->Checked());  // another parent's button is left alone
  // The current value does nothing; unchecking fires nothing.
  b->SetChecked(true);
  b->SetChecked(false);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(b->TabStop());
}

TEST_F(RadioFixture, AUserClickChecksAnUncheckedButtonAndIgnoresTheCheckedOne) {
  Show();
  // A click on the caption area checks C. The second click, on C already checked, logs nothing.
  ClickAt(c, {60, 8});
  ClickAt(c, {5, 8});
  EXPECT_EQ(log, (std::vector<std::string>{"C: click 001 tab 1 peer 1 by C"}));
  EXPECT_TRUE(dynamic_cast<QRadioButton*>(c->Peer())->isChecked());
  EXPECT_FALSE(dynamic_cast<QRadioButton*>(a->Peer())->isChecked());
  // Qt's own grouping is off on the peers; the model keeps the buttons exclusive.
  EXPECT_FALSE(dynamic_cast<QRadioButton*>(a->Peer())->autoExclusive());
  // A double click on another one checks it once and fires OnDblClick.
  b->SetOnDblClick(TNotifyEvent::Lambda([this](TObject*) { log.push_back("B: double"); }));
  // The first press checks B and logs its click once; the double click adds OnDblClick only.
  DoubleClickAt(b, {5, 8});
  EXPECT_EQ(
      log, (std::vector<std::string>{"C: click 001 tab 1 peer 1 by C", "B: click 010 tab 1 peer 1 by B", "B: double"}));
}

TEST_F(RadioFixture, ArrowKeysMoveTheFocusToTheNeighbourAndCheckIt) {
  Show();
  a->SetFocus();
  PumpEvents();
  // Down checks B. Up goes back to A, and Up again wraps round to C, each logging a click.
  Key(Qt::Key_Down);
  EXPECT_TRUE(b->Focused());
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);  // round to the last one
  EXPECT_TRUE(c->Focused());
  EXPECT_EQ(log, (std::vector<std::string>{"B: click 010 tab 1 peer 1 by B", "A: click 100 tab 1 peer 1 by A",
                                           "C: click 001 tab 1 peer 1 by C"}));
  Key(Qt::Key_Space);  // Space on the checked one: nothing
  EXPECT_EQ(log.size(), 3u);
}

TEST(RadioButton, LoadingChecksWithoutClicking) {
  TPanel panel(nullptr);
  auto* a = new TRadioButton(&panel);
  auto* b = new TRadioButton(&panel);
  a->SetParent(&panel);
  b->SetParent(&panel);
  a->SetChecked(true);
  int clicks = 0;
  b->SetOnClick(TNotifyEvent::Lambda([&](TObject*) { ++clicks; }));
  // a is checked before loading starts. Loading then suppresses b's click, but not the unchecking
  // of its sibling.
  b->BeginLoading();
  b->SetChecked(true);
  b->SetTabStop(true);
  static_cast<TComponent*>(b)->Loaded();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
}

// ---------------------------------------------------------------------------
// Memos

TEST_F(ShownForm, TheLinesAreTheModelAndTypingUpdatesThemUnlessReadOnly) {
  auto* memo = Add<TMemo>(form.get(), Bounds(10, 10, 200, 100));
  memo->SetName("Memo");
  EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"Memo"}));  // named like its caption
  // Clears the name-derived line before changes are counted.
  memo->Clear();
  int changes = 0;
  memo->SetOnChange(TNotifyEvent::Lambda([&](TObject*) { ++changes; }));
  memo->Lines()->SetStrings({"first", "second"});
  // Lines join with CRLF in Text; the peer below shows plain "\n".
  EXPECT_EQ(memo->Text(), "first\r\nsecond");
  Show();
  auto* peer = dynamic_cast<QPlainTextEdit*>(memo->Peer());
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(peer->toPlainText(), "first\nsecond");
  // SetText splits on CRLF, giving three lines.
  memo->SetText("one\r\ntwo\r\nthree");
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(peer->toPlainText(), "one\ntwo\nthree");
  memo->SetFocus();
  PumpEvents();
  // The cursor goes to the end so "!" follows "three" and Return starts the line "four".
  peer->moveCursor(QTextCursor::End);
  QTest::keyClicks(peer, "!");
  QTest::keyClick(peer, Qt::Key_Return);
  QTest::keyClicks(peer, "four");
  EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"one", "two", "three!", "four"}));
  const int before = changes;
  // With ReadOnly set, typing reaches neither the lines nor OnChange, and the peer itself is
  // read-only.
  memo->SetReadOnly(true);
  QTest::keyClicks(peer, "xyz");
  EXPECT_EQ(memo->Lines()->Count(), 4);
  EXPECT_EQ(memo->Lines()->Get(3), "four");
  EXPECT_EQ(changes, before);
  EXPECT_TRUE(peer->isReadOnly());
}

// A line that code adds at the end joins what the peer shows as it is: the
// rest is not sent again (a list filled line by line cost the square of its
// length), and the user's view and selection stay. What it shows is what the
// same lines given at once show.
TEST_F(ShownForm, ALineAddedByCodeJoinsTheShownTextWithoutSendingItAllAgain) {
  struct TAddCase {
    std::vector<std::string> Before;
    std::string Added;
  };
  // Covers an empty memo, an empty last line, adding an empty line, an added string holding CRLF,
  // and non-ASCII bytes.
  const TAddCase cases[] = {
      {{}, "first"},           {{""}, "after an empty line"}, {{"a", "b"}, ""},
      {{"a"}, "two\r\nlines"}, {{"a"}, "\xC3\xA9t\xC3\xA9"},
  };
  auto* memo = Add<TMemo>(form.get(), Bounds(10, 10, 200, 100));
  // Receives the same lines in one SetStrings; it is the reference for Text and the shown text.
  auto* whole = Add<TMemo>(form.get(), Bounds(10, 120, 200, 100));
  Show();
  auto* peer = dynamic_cast<QPlainTextEdit*>(memo->Peer());
  auto* wholePeer = dynamic_cast<QPlainTextEdit*>(whole->Peer());
  ASSERT_NE(peer, nullptr);
  ASSERT_NE(wholePeer, nullptr);
  int changes = 0;
  memo->SetOnChange(TNotifyEvent::Lambda([&](TObject*) { ++changes; }));
  for (const TAddCase& c : cases) {
    memo->Lines()->SetStrings(c.Before);
    changes = 0;
    // Add returns the new line's index, which equals the old count: {"a", "b"} gives 2.
    EXPECT_EQ(memo->Lines()->Add(c.Added), static_cast<int>(c.Before.size()));
    std::vector<std::string> after = c.Before;
    after.push_back(c.Added);
    whole->Lines()->SetStrings(after);
    EXPECT_EQ(memo->Lines()->ToVector(), after) << c.Added;
    EXPECT_EQ(memo->Text(), whole->Text()) << c.Added;
    EXPECT_EQ(peer->toPlainText(), wholePeer->toPlainText()) << c.Added;
    // Exactly one OnChange per Add; the counter was reset after SetStrings.
    EXPECT_EQ(changes, 1) << c.Added;
  }

  memo->Lines()->Clear();
  for (int i = 0; i < 200; ++i) memo->Lines()->Add("line " + std::to_string(i));
  QTextCursor selection = peer->textCursor();
  // Selects characters 7 to 12 before the append. The append must leave this selection as it is.
  selection.setPosition(7);
  selection.setPosition(12, QTextCursor::KeepAnchor);
  peer->setTextCursor(selection);
  // Every edit made by the append must start at or after this length and remove nothing.
  const int shownLength = static_cast<int>(peer->toPlainText().size());
  std::vector<std::array<int, 3>> edits;  // position, removed, added
  QObject::connect(peer->document(), &QTextDocument::contentsChange, [&](int position, int removed, int added) {
    edits.push_back({position, removed, added});
  });
  memo->Lines()->Add("the last line");
  ASSERT_FALSE(edits.empty());
  int added = 0;
  for (const auto& edit : edits) {
    EXPECT_GE(edit[0], shownLength);
    EXPECT_EQ(edit[1], 0);
    added += edit[2];
  }
  // One character for the new line break plus 13 for "the last line": 14.
  EXPECT_EQ(added, 1 + static_cast<int>(std::string("the last line").size()));
  EXPECT_EQ(peer->textCursor().selectionStart(), 7);
  EXPECT_EQ(peer->textCursor().selectionEnd(), 12);
  EXPECT_EQ(memo->Lines()->Count(), 201);
  EXPECT_EQ(memo->Text().substr(memo->Text().size() - 23), "line 199\r\nthe last line");
}

TEST_F(ShownForm, TheFocusShowsOnTextViewsAndOnTheDefaultButton) {
  auto* memo = Add<TMemo>(form.get(), Bounds(10, 10, 200, 100));
  memo->SetReadOnly(true);
  auto* ok = Add<TButton>(form.get(), Bounds(10, 120, 172, 24), "Start");
  ok->SetDefault(true);
  auto* other = Add<TButton>(form.get(), Bounds(200, 120, 75, 25), "Other");
  Show();
  // Renders the peer as it looks now, focus marks included.
  auto grab = [](TWinControl* c) { return c->Peer()->grab().toImage(); };
  // Read-only, the memo still takes the keyboard: a caret and selection.
  auto* peer = dynamic_cast<QPlainTextEdit*>(memo->Peer());
  ASSERT_NE(peer, nullptr);
  EXPECT_TRUE(peer->textInteractionFlags() & Qt::TextSelectableByKeyboard);

  memo->SetFocus();
  PumpEvents();
  const QImage memoFocused = grab(memo), okUnfocused = grab(ok);
  ok->SetFocus();  // the program puts the focus there: it is marked
  PumpEvents();
  const QImage memoUnfocused = grab(memo), okFocused = grab(ok);
  other->SetFocus();
  PumpEvents();
  // OK is still the default but no longer focused. It must look exactly as it did before it had
  // the focus.
  const QImage okDefaultOnly = grab(ok);

  // The memo's frame takes the highlight colour.
  const QColor highlight = peer->palette().color(QPalette::Highlight);
  // (0, 50) lies on the memo's left frame, halfway down.
  EXPECT_EQ(memoFocused.pixelColor(0, 50), highlight);
  EXPECT_NE(memoUnfocused.pixelColor(0, 50), highlight);
  // The default button, which the style draws alike focused or not, carries
  // the dotted frame inside its face while focused.
  int differing = 0;
  // Scans row 4 inside the face, 4 pixels in from each side. More than 40 pixels must differ where
  // the dotted frame is drawn.
  for (int x = 4; x < okFocused.width() - 4; ++x)
    if (okFocused.pixel(x, 4) != okUnfocused.pixel(x, 4)) ++differing;
  EXPECT_GT(differing, 40);
  EXPECT_EQ(okUnfocused, okDefaultOnly);
}

struct ScrollCase {
  TScrollStyle bars;
  bool wordWrap;
  Qt::ScrollBarPolicy horizontal, vertical;
  QPlainTextEdit::LineWrapMode wrap;
};

TEST_F(ShownForm, ScrollBarsAndWordWrapReachThePeer) {
  // Wrapping reaches the peer as WidgetWidth only when WordWrap is on and there is no horizontal
  // bar. Any horizontal bar means NoWrap.
  const ScrollCase cases[] = {
      {ssNone, true, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff, QPlainTextEdit::WidgetWidth},
      {ssVertical, true, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn, QPlainTextEdit::WidgetWidth},
      {ssHorizontal, true, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff, QPlainTextEdit::NoWrap},
      {ssBoth, true, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn, QPlainTextEdit::NoWrap},
      {ssVertical, false, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn, QPlainTextEdit::NoWrap},
  };
  auto* memo = Add<TMemo>(form.get(), Bounds(10, 10, 200, 100));
  // The defaults are word wrap on and no scroll bars.
  EXPECT_TRUE(memo->WordWrap());
  EXPECT_EQ(memo->ScrollBars(), ssNone);
  Show();
  auto* peer = dynamic_cast<QPlainTextEdit*>(memo->Peer());
  for (const ScrollCase& c : cases) {
    // Both settings are changed on the live peer, one case after another, without recreating it.
    memo->SetScrollBars(c.bars);
    memo->SetWordWrap(c.wordWrap);
    EXPECT_EQ(peer->horizontalScrollBarPolicy(), c.horizontal) << c.bars;
    EXPECT_EQ(peer->verticalScrollBarPolicy(), c.vertical) << c.bars;
    EXPECT_EQ(peer->lineWrapMode(), c.wrap) << c.bars << " " << c.wordWrap;
  }
}

// ---------------------------------------------------------------------------
// Group boxes

TEST_F(ShownForm, AGroupBoxHoldsItsChildrenInsideBelowItsCaption) {
  auto* box = Add<TGroupBox>(form.get(), Bounds(10, 10, 200, 100), "&Options");
  auto* check = Add<TCheckBox>(box, Bounds(8, 16, 80, 17), "Inside");
  auto* note = Add<TLabel>(box, Bounds(100, 16, 10, 10), "MMM");
  auto* other = Add<TGroupBox>(form.get(), Bounds(220, 10, 200, 100), "Aligned");
  auto* filler = Add<TPanel>(other, Bounds(0, 0, 10, 10));
  filler->SetAlign(alClient);
  Show();
  auto* peer = dynamic_cast<QGroupBox*>(box->Peer());
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(peer->title(), "&Options");
  // The native child sits in the group box's peer at the same coordinates the model gives it.
  EXPECT_EQ(check->Peer()->parentWidget(), peer);
  EXPECT_EQ(check->Peer()->geometry(), QRect(8, 16, 80, 17));
  // Rect takes edges, so the client area keeps 2 pixels on each side. Its top also clears the
  // caption's line height.
  EXPECT_EQ(filler->BoundsRect(), Rect(2, LineHeight(*box) + 2, 198, 98));
  // Windowless children paint over the native box.
  std::unique_ptr<TBitmap> b(RenderControl(box));
  EXPECT_GT(InkIn(*b, note->BoundsRect()).Count, 0);
  // An empty area of the box shows no ink, so the ink found over the label comes from the label.
  EXPECT_EQ(InkIn(*b, Bounds(100, 60, 60, 20)).Count, 0);
  // A click inside reaches the child and not the box below it.
  int boxClicks = 0;
  box->SetOnClick(TNotifyEvent::Lambda([&](TObject*) { ++boxClicks; }));
  // A click on the check box checks it and fires nothing on the box beneath.
  ClickAt(check, {5, 8});
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(boxClicks, 0);
}

}  // namespace
