// The Qt side of the common controls: the status bar's and the rich edit's
// peers, kept in step with the model, and the RTF reader behind rich text.

#include "platform/ComCtrls.h"
#include "platform/NeverDestroyed.h"
#include "platform/WSComCtrls.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/RichEditPeer.h"
#include "platform/qt/RtfReader.h"
#include "platform/qt/StdPeers.h"

namespace {

class TQtWSComCtrls : public TWSComCtrls {
 public:
  QWidget* CreateStatusBar(TStatusBar* control, QWidget* parent) override {
    return new TStatusBarPeer(control, parent);
  }

  void SyncStatusBar(TStatusBar* control) override {
    auto* p = &PeerAs<TStatusBarPeer>(control);
    p->SetGripVisible(control->SizeGripShown());
    p->update();
  }

  QWidget* CreateRichEdit(TCustomRichEdit* control, QWidget* parent) override {
    return new TRichEditPeer(control, parent);
  }

  void SyncRichEdit(TCustomRichEdit* control) override {
    auto* p = &PeerAs<TRichEditPeer>(control);
    p->SetReadOnly(control->ReadOnly());
    SyncTextEditPeer(p, control);
  }

  void ShowRichText(TCustomRichEdit* control, const std::string& rtf) override {
    if (auto* p = dynamic_cast<TRichEditPeer*>(control->Peer())) p->ShowRichText(rtf);
  }

  void ShowPlainText(TCustomRichEdit* control, const std::string& text) override {
    if (auto* p = dynamic_cast<TRichEditPeer*>(control->Peer())) p->ShowPlainText(QCaption(text));
  }

  std::string RtfPlainText(const std::string& rtf) override { return ::RtfPlainText(rtf); }
};

}  // namespace

TWSComCtrls& WSComCtrls() { return NeverDestroyed<TQtWSComCtrls>(); }
