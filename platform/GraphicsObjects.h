/*
 * Fonts, pens and brushes share one change callback from TGraphicsObject, which a holder sets with
 * SetOnChange. The pen and brush setters store a value and call Changed only when it differs, so a
 * holder hears each real change once; the brush also reports when a colour is set on a clear
 * brush. The font's setters, Assign and SameAs are defined out of line. The defaults give a black
 * one-pixel solid pen with copy mode, a white solid brush, and an 11-pixel font.
 */
#pragma once
// The drawing tools a canvas holds: fonts, pens and brushes. Each reports its
// changes; none knows the window system (a canvas resolves them when it draws).

#include <string>

#include "Classes.h"
#include "Colors.h"

class TGraphicsObject : public TPersistent {
  T_CLASS(TGraphicsObject, TPersistent)
 public:
  TNotifyEvent OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }

 protected:
  // The handler gets the tool itself as Sender, so one handler can tell several tools apart; with
  // no handler set, changes go unreported.
  void Changed() {
    if (FOnChange) FOnChange(this);
  }

 private:
  TNotifyEvent FOnChange;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
using TFontCharset = uint8_t;
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;

class TFont : public TGraphicsObject {
  T_CLASS(TFont, TGraphicsObject)
 public:
  TFont();

  const std::string& Name() const { return FName; }
  void SetName(const std::string& name);
  // Height in pixels: negative for the character height, the classic way.
  int Height() const { return FHeight; }
  void SetHeight(int height);
  // Size in points.
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles style);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset charset);
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality quality);
  // The size of Height whatever its sign: both -11 and 11 give 11.
  int PixelSize() const { return FHeight < 0 ? -FHeight : FHeight; }

  void Assign(TPersistent* source) override;
  bool SameAs(const TFont& other) const;

 private:
  std::string FName = "MS Sans Serif";
  // Negative, so by the rule on Height it means a character height of 11 pixels.
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontQuality FQuality = fqDefault;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmCopy, pmNot, pmXor };

class TPen : public TGraphicsObject {
  T_CLASS(TPen, TGraphicsObject)
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor c) {
    if (c != FColor) {
      FColor = c;
      Changed();
    }
  }
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle s) {
    if (s != FStyle) {
      FStyle = s;
      Changed();
    }
  }
  int Width() const { return FWidth; }
  void SetWidth(int w) {
    if (w != FWidth) {
      // Zero and negative widths are stored as 1: SetWidth(-3) stores 1.
      FWidth = w < 1 ? 1 : w;
      Changed();
    }
  }
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode m) {
    if (m != FMode) {
      FMode = m;
      Changed();
    }
  }
  void Assign(TPersistent* source) override;

 private:
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
  TPenMode FMode = pmCopy;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
  T_CLASS(TBrush, TGraphicsObject)
 public:
  TColor Color() const { return FColor; }
  // Choosing a colour makes a clear brush solid again, the classic way.
  void SetColor(TColor c) {
    // The clear-style test lets the same colour still turn a clear brush solid and report it; a
    // solid brush given its own colour reports nothing.
    if (c != FColor || FStyle == bsClear) {
      FColor = c;
      if (FStyle == bsClear) FStyle = bsSolid;
      Changed();
    }
  }
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle s) {
    if (s != FStyle) {
      FStyle = s;
      Changed();
    }
  }
  void Assign(TPersistent* source) override;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// --- published properties ---------------------------------------------------

struct TEnumNames;
const TEnumNames& FontStyleNames();
// Character sets by their classic names, in the order of their numbers.
const TEnumNames& FontCharsetNames();
