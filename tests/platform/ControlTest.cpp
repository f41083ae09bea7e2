// Controls: child lists, stacking, bounds, anchors and alignment, mouse input
// through the peers, pointer enter and leave, and the windowless paint path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMenu>

#include "TestSupport.h"
#include "platform/Controls.h"
#include "platform/Forms.h"

namespace {

// A windowless control that logs what reaches it and paints a solid colour.
class TProbe : public TGraphicControl {
  T_CLASS(TProbe, TGraphicControl)
 public:
  // The log pointer may be null, and then the probe records nothing. Each line starts with the tag
  // name, and the mouse button is written as its number: the tests expect 0 for the left button
  // and 1 for the right.
  TProbe(TComponent* owner, std::vector<std::string>* log, std::string name, TColor fill = clRed)
      : TGraphicControl(owner), FLog(log), FTagName(std::move(name)), FFill(fill) {
    SetOnMouseDown(TMouseEvent::Lambda([this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      // The ssDouble flag is present only on the second press of a double click, so only that
      // press is logged with " double".
      Log("down " + std::to_string(b) + (s.contains(ssDouble) ? " double" : "") + " " + std::to_string(x) + "," +
          std::to_string(y));
    }));
    SetOnMouseUp(TMouseEvent::Lambda(
        [this](TObject*, TMouseButton b, TShiftState, int, int) { Log("up " + std::to_string(b)); }));
    SetOnClick(TNotifyEvent::Lambda([this](TObject*) { Log("click"); }));
    SetOnDblClick(TNotifyEvent::Lambda([this](TObject*) { Log("dblclick"); }));
  }
  // Fills the whole client area with the probe's colour, so the paint tests can tell which probe
  // covers a pixel, and counts each call.
  void Paint() override {
    Canvas()->Brush()->SetColor(FFill);
    Canvas()->FillRect(ClientRect());
    ++Paints;
  }
  // Enter and leave are logged before the base handler runs, so the probe still handles the
  // message as usual.
  void WndProc(TMessage& m) override {
    if (m.Msg == CM_MOUSEENTER) Log("enter");
    if (m.Msg == CM_MOUSELEAVE) Log("leave");
    TGraphicControl::WndProc(m);
  }
  int Paints = 0;

 private:
  void Log(const std::string& s) {
    if (FLog) FLog->push_back(FTagName + ": " + s);
  }
  std::vector<std::string>* FLog;
  std::string FTagName;
  TColor FFill;
};

// A windowed container that records the pointer messages passed up to it.
class TBox : public TCustomControl {
  T_CLASS(TBox, TCustomControl)
 public:
  // White is the colour the paint tests expect wherever no child covers the box, e.g. 0xFFFFFF at
  // (55, 35).
  explicit TBox(TComponent* owner) : TCustomControl(owner) { SetColor(clWhite); }
  std::vector<std::pair<UINT, TControl*>> Heard;
  // Records every enter and leave that reaches the box, its own or a child's, with LParam read as
  // the control it concerns, before normal dispatch goes on.
  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)
      Heard.emplace_back(m.Msg, reinterpret_cast<TControl*>(m.LParam));
    TCustomControl::Dispatch(m);
  }
};

// Keeps the tags of the components whose end it hears of.
class TRemovalLog : public TComponent {
  T_CLASS(TRemovalLog, TComponent)
 public:
  TRemovalLog(TComponent* owner, std::vector<int>* log) : TComponent(owner), FLog(log) {}

 protected:
  // The base notification runs first, and the log skips the component's own removal, so only other
  // components' tags are kept.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component != this) FLog->push_back(component->Tag());
  }

 private:
  std::vector<int>* FLog;
};

// The log is declared before the form, so it is destroyed after it: members are destroyed in
// reverse order, and the probes keep a pointer to the log.
struct FormFixture : ::testing::Test {
  std::vector<std::string> log;  // outlives the form and its controls
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  void ShowForm() {
    // Where the pointer tests expect it, not where the window system would
    // place a new window.
    form->SetPosition(poDesigned);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    PumpEvents();
  }
  void TearDown() override { ReleasePointer(); }
};

}  // namespace

// Windowless children are kept ahead of windowed ones whatever order they are parented in.
// BringToFront and SendToBack move a control only within its own group: g1 brought to the front
// stops at index 1, before w1.
TEST(ControlList, WindowlessChildrenComeFirstAndBringToFrontStaysAmongThem) {
  TForm form(nullptr);
  auto* w1 = new TBox(&form);
  auto* g1 = new TProbe(&form, nullptr, "g1");
  auto* g2 = new TProbe(&form, nullptr, "g2");
  auto* w2 = new TBox(&form);
  // Parented in the order w1, g1, g2, w2, the list reads g1, g2, w1, w2.
  for (TControl* c : std::vector<TControl*>{w1, g1, g2, w2}) c->SetParent(&form);
  ASSERT_EQ(form.ControlCount(), 4);
  EXPECT_EQ(form.Controls(0), g1);
  EXPECT_EQ(form.Controls(1), g2);
  EXPECT_EQ(form.Controls(2), w1);
  EXPECT_EQ(form.Controls(3), w2);
  g1->BringToFront();
  EXPECT_EQ(form.Controls(0), g2);
  EXPECT_EQ(form.Controls(1), g1);
  EXPECT_EQ(form.Controls(2), w1);
  w1->BringToFront();
  EXPECT_EQ(form.Controls(2), w2);
  EXPECT_EQ(form.Controls(3), w1);
  g1->SendToBack();
  EXPECT_EQ(form.Controls(0), g1);
}

// The child is owned by one component but parented by another. Deleting the parent still frees the
// child, and the owner's list drops both, leaving a count of 0.
TEST(ControlList, AParentFreesItsChildrenWhoeverOwnsThem) {
  TComponent owner(nullptr);
  auto* parent = new TBox(&owner);
  auto* child = new TProbe(&owner, nullptr, "c");
  child->SetName("Child");
  child->SetParent(parent);
  delete parent;
  EXPECT_EQ(owner.FindComponent("Child"), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// A control may not become its own parent or the child of its own child; both attempts throw.
// Moving b back to the form takes it out of a's list.
TEST(ControlList, ReparentingMovesBetweenListsAndRefusesCycles) {
  TForm form(nullptr);
  auto* a = new TBox(&form);
  auto* b = new TBox(&form);
  a->SetParent(&form);
  b->SetParent(a);
  EXPECT_THROW(a->SetParent(b), EInvalidOperation);
  EXPECT_THROW(a->SetParent(a), EInvalidOperation);
  b->SetParent(&form);
  EXPECT_EQ(a->ControlCount(), 0);
  EXPECT_EQ(form.ControlCount(), 2);
  EXPECT_EQ(b->Parent(), &form);
}

struct AnchorCase {
  TAnchors anchors;
  TRect expected;  // after the parent grows from 200 x 100 to 300 x 160
};

// Worked numbers for a 40 x 30 child at (10, 20) in a 200 x 100 parent grown to 300 x 160.
// Right-anchored, it keeps its 150-pixel gap to the right edge: 300 - 150 - 40 = 110.
// Bottom-anchored, it keeps its 50-pixel gap: 160 - 50 - 30 = 80. Top only, its horizontal centre
// 30 keeps its fraction: 30 * 300 / 200 = 45, minus 20 = 25. Left only, its vertical centre 35
// becomes 56, minus 15 = 41.
TEST(Anchors, FollowTheClassicRulesWhenTheParentIsResized) {
  const AnchorCase cases[] = {
      {{akLeft, akTop}, Bounds(10, 20, 40, 30)},
      {{akRight, akTop}, Bounds(110, 20, 40, 30)},
      {{akLeft, akRight, akTop}, Bounds(10, 20, 140, 30)},
      {{akTop}, Bounds(30 * 300 / 200 - 20, 20, 40, 30)},  // keeps its centre's fraction
      {{akLeft, akBottom}, Bounds(10, 80, 40, 30)},
      {{akLeft, akTop, akBottom}, Bounds(10, 20, 40, 90)},
      {{akLeft, akTop, akRight, akBottom}, Bounds(10, 20, 140, 90)},
      {{akLeft}, Bounds(10, 35 * 160 / 100 - 15, 40, 30)},
  };
  // Each case builds a fresh parent on the stack. The child is owned by it, so the child is freed
  // with it at the end of each pass.
  for (const AnchorCase& c : cases) {
    TBox parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    auto* child = new TBox(&parent);
    child->SetParent(&parent);
    child->SetBounds(10, 20, 40, 30);
    child->SetAnchors(c.anchors);
    parent.SetBounds(0, 0, 300, 160);
    EXPECT_EQ(child->BoundsRect(), c.expected) << "anchors " << c.anchors.bits();
    // Going back restores the original place: the rules do not drift.
    parent.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(child->BoundsRect(), Bounds(10, 20, 40, 30)) << "anchors " << c.anchors.bits();
  }
}

// Space is handed out in the order the aligns are set: top takes the full width for 20 rows,
// bottom takes rows 85 to 99, left takes 30 columns of the band left between them (65 rows), and
// client fills the remaining 170 x 65. Widening the parent lays all four out again.
TEST(Align, TopBottomLeftRightClientShareTheClientArea) {
  TBox parent(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  auto make = [&](TAlign a, int w, int h) {
    auto* c = new TBox(&parent);
    c->SetParent(&parent);
    c->SetBounds(0, 0, w, h);
    c->SetAlign(a);
    return c;
  };
  auto* top = make(alTop, 10, 20);
  auto* bottom = make(alBottom, 10, 15);
  auto* left = make(alLeft, 30, 10);
  // The client child's own 1 x 1 size is overridden by the space left to it.
  auto* client = make(alClient, 1, 1);
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 200, 20));
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 85, 200, 15));
  EXPECT_EQ(left->BoundsRect(), Bounds(0, 20, 30, 65));
  EXPECT_EQ(client->BoundsRect(), Bounds(30, 20, 170, 65));
  parent.SetWidth(300);
  EXPECT_EQ(top->Width(), 300);
  EXPECT_EQ(client->BoundsRect(), Bounds(30, 20, 270, 65));
}

// A width of 10 is raised to the minimum of 50, and a height of 100 is cut to the maximum of 40.
TEST(Bounds, ConstraintsLimitTheSize) {
  TBox box(nullptr);
  box.Constraints()->SetMinWidth(50);
  box.Constraints()->SetMaxHeight(40);
  box.SetBounds(0, 0, 10, 100);
  EXPECT_EQ(box.Width(), 50);
  EXPECT_EQ(box.Height(), 40);
}

// Moving the pointer onto the probe logs "enter" first, and the click comes between down and up.
// The right button gives no click, and no second enter, because the pointer is already over the
// probe.
TEST_F(FormFixture, PressAndReleaseOnAWindowlessControlFireDownClickUpInOrder) {
  auto* g = new TProbe(form.get(), &log, "g");
  g->SetParent(form.get());
  g->SetBounds(10, 10, 50, 40);
  ShowForm();
  ClickAt(g, {5, 6});
  EXPECT_EQ(log, (std::vector<std::string>{"g: enter", "g: down 0 5,6", "g: click", "g: up 0"}));
  log.clear();
  ClickAt(g, {5, 6}, Qt::RightButton);
  EXPECT_EQ(log, (std::vector<std::string>{"g: down 1 5,6", "g: up 1"}));
}

// The pointer is moved onto the probe and the log cleared first, so "enter" is left out. The first
// press runs the full down, click, up sequence; "dblclick" then comes before the second press,
// which carries the double flag and gets no click of its own.
TEST_F(FormFixture, TheSecondPressOfADoubleClickIsAPressOfItsOwn) {
  auto* g = new TProbe(form.get(), &log, "g");
  g->SetParent(form.get());
  g->SetBounds(10, 10, 50, 40);
  ShowForm();
  MovePointerTo(g);
  log.clear();
  DoubleClickAt(g, {3, 3});
  EXPECT_EQ(log, (std::vector<std::string>{"g: down 0 3,3", "g: click", "g: up 0", "g: dblclick",
                                           "g: down 0 double 3,3", "g: up 0"}));
}

// Both probes share the same bounds, and "above" is parented later, so it is on top and takes the
// press. Once "below" is brought to the front, it takes the press. The last line is checked
// because other lines may come before it.
TEST_F(FormFixture, ThePressGoesToTheTopmostWindowlessControl) {
  auto* below = new TProbe(form.get(), &log, "below");
  auto* above = new TProbe(form.get(), &log, "above");
  for (TProbe* p : {below, above}) {
    p->SetParent(form.get());
    p->SetBounds(10, 10, 50, 40);
  }
  ShowForm();
  MovePointerTo(above);
  log.clear();
  PressAt(below, {1, 1});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "above: down 0 1,1");
  ReleaseAt(below, {1, 1});
  below->BringToFront();
  log.clear();
  PressAt(below, {1, 1});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "below: down 0 1,1");
  ReleaseAt(below, {1, 1});
}

// Moving into the child makes the box hear its own leave, then the child's enter; moving back
// gives the child's leave, then the box's own enter. MouseControl follows the control under the
// pointer.
TEST_F(FormFixture, PointerEnterAndLeaveReachWindowlessControlsAndTheirParents) {
  auto* box = new TBox(form.get());
  box->SetParent(form.get());
  box->SetBounds(20, 20, 200, 100);
  auto* g = new TProbe(form.get(), &log, "g");
  g->SetParent(box);
  g->SetBounds(10, 10, 30, 30);
  ShowForm();
  MovePointerTo(box, {100, 80});
  EXPECT_EQ(Application->MouseControl(), box);
  box->Heard.clear();
  MovePointerTo(g, {5, 5});
  EXPECT_EQ(Application->MouseControl(), g);
  MovePointerTo(box, {100, 80});
  EXPECT_EQ(log, (std::vector<std::string>{"g: enter", "g: leave"}));
  // The box heard of the child's messages, with the child in LParam, between
  // its own (LParam 0).
  using Heard = std::pair<UINT, TControl*>;
  EXPECT_EQ(
      box->Heard,
      (std::vector<Heard>{{CM_MOUSELEAVE, nullptr}, {CM_MOUSEENTER, g}, {CM_MOUSELEAVE, g}, {CM_MOUSEENTER, nullptr}}));
  // A point far off the form leaves no control under the pointer.
  MovePointer({-500, -500});
  EXPECT_EQ(Application->MouseControl(), nullptr);
}

// Later children in the list paint over earlier ones: b covers a where they overlap at (25, 15).
// After a is brought to the front, that pixel is red. Once b is hidden, the area only b covered
// shows the box's white.
TEST(PaintPath, WindowlessChildrenPaintInListOrderOverTheParent) {
  TBox box(nullptr);
  box.SetBounds(0, 0, 60, 40);
  auto* a = new TProbe(&box, nullptr, "a", clRed);
  auto* b = new TProbe(&box, nullptr, "b", clBlue);
  for (TProbe* p : {a, b}) p->SetParent(&box);
  a->SetBounds(0, 0, 30, 20);
  b->SetBounds(20, 10, 30, 20);
  std::unique_ptr<TBitmap> bmp(RenderControl(&box));
  EXPECT_EQ(PixelRGB(*bmp, 5, 5), 0xFF0000u);    // a alone
  EXPECT_EQ(PixelRGB(*bmp, 25, 15), 0x0000FFu);  // b over a
  EXPECT_EQ(PixelRGB(*bmp, 55, 35), 0xFFFFFFu);  // the box's own colour
  a->BringToFront();
  bmp.reset(RenderControl(&box));
  EXPECT_EQ(PixelRGB(*bmp, 25, 15), 0xFF0000u);
  b->SetVisible(false);
  bmp.reset(RenderControl(&box));
  EXPECT_EQ(PixelRGB(*bmp, 45, 25), 0xFFFFFFu);
}

// The reader reads its own (0, 0) while painting and sees the box's lime, so a child's canvas
// holds what the parent painted beneath it. The starting value differs from clLime, so the check
// also fails if Paint never ran.
TEST(PaintPath, AChildCanvasReadsWhatTheParentPaintedBeneath) {
  struct TReader : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    TColor Seen = -2;
    void Paint() override { Seen = Canvas()->Pixel(0, 0); }
  };
  TBox box(nullptr);
  box.SetBounds(0, 0, 40, 40);
  box.SetColor(clLime);
  auto* r = new TReader(&box);
  r->SetParent(&box);
  r->SetBounds(5, 5, 10, 10);
  std::unique_ptr<TBitmap> bmp(RenderControl(&box));
  EXPECT_EQ(r->Seen, clLime);
}

// While the popup is open, moving over the probe logs nothing. After it closes, the next move logs
// the enter.
TEST_F(FormFixture, AnOpenMenuKeepsThePointerToItself) {
  auto* g = new TProbe(form.get(), &log, "g");
  g->SetParent(form.get());
  g->SetBounds(10, 10, 50, 40);
  ShowForm();
  QMenu menu;
  menu.addAction(QStringLiteral("Item"));
  menu.popup(QPoint(600, 600));
  PumpEvents();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  MovePointerTo(g, {5, 5});
  EXPECT_TRUE(log.empty());
  menu.close();
  PumpEvents();
  MovePointerTo(g, {6, 6});
  EXPECT_EQ(log, (std::vector<std::string>{"g: enter"}));
}

// A component hears of the end of every other of its owner while the owner
// lives. While the owner ends, its windowed self frees its controls and then
// its components: the others are told only of the end of one that someone
// asked to be told of (telling each of every other cost the square of their
// number).
TEST(Control, ComponentsHearOfTheirSiblingsEndOnlyWhileTheOwnerLives) {
  // While the form lives, its removal log hears of the box tagged 1 and the plain component tagged
  // 5. While the form itself is deleted, only tags 3 and 6 reach either log, the two for which
  // FreeNotification was asked; boxes 2 and 4 pass unreported.
  std::vector<int> heard, watcherHeard;
  auto* form = new TForm(nullptr);
  new TRemovalLog(form, &heard);
  std::vector<TBox*> boxes;
  for (int tag = 1; tag <= 4; ++tag) {
    boxes.push_back(new TBox(form));
    boxes.back()->SetTag(tag);
    boxes.back()->SetParent(form);
  }
  auto* plain = new TComponent(form);
  plain->SetTag(5);
  auto* watchedPlain = new TComponent(form);
  watchedPlain->SetTag(6);

  delete boxes[0];
  delete plain;
  EXPECT_EQ(heard, (std::vector<int>{1, 5}));

  // The watcher has no owner and outlives the form. It hears of only the two components it asked
  // to be told about.
  TRemovalLog watcher(nullptr, &watcherHeard);
  boxes[2]->FreeNotification(&watcher);
  watchedPlain->FreeNotification(&watcher);
  heard.clear();
  delete form;
  EXPECT_EQ(heard, (std::vector<int>{3, 6}));
  EXPECT_EQ(watcherHeard, (std::vector<int>{3, 6}));
}
