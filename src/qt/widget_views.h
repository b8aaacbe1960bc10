// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt widgets that mirror the model's widgets: each keeps its model widget and
// brings itself in line with it on sync().

#include <QAccessible>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "ui/widget.h"

namespace qtview {

using ClickSink = std::function<void(ui::Widget&)>;

// Every view: sync() copies what the model may have changed.
class View {
 public:
  virtual ~View() = default;
  virtual void sync() = 0;
  virtual QWidget* widget() = 0;
};

// Tells a screen reader what a view changed of its own: every accessibility
// event the views send passes here, and to `listener` while one is set (Qt's
// own, such as a new name or the focus, go their own way).
void tell(QAccessibleEvent& event);
void setTellListener(std::function<void(const QAccessibleEvent&)> listener);

QRect pixels(const ui::Rect& twips);
// A caption as a screen reader should read it.
QString spoken(const QString& text);
QColor colorOf(const ui::Color& color);

// What a screen reader hears of a label is its caption, read with its heading
// where it has one; a change of it is told at once (its name and its text),
// and the game's news (a live label) reads as a status bar.
class LabelView : public QLabel, public View {
 public:
  LabelView(ui::Label& label, ClickSink sink, QWidget* parent);
  void sync() override;
  QWidget* widget() override { return this; }
  const ui::Label& label() const { return label_; }
  // The caption as shown, without markup.
  QString plainText() const { return QString::fromStdString(caption_); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ui::Label& label_;
  ClickSink sink_;
  std::string caption_;
  ui::Color fore_;
  bool first_ = true;
  int language_ = 0;  // the change of language the texts were read in
};

// A button takes the focus from the keys (never from a click), and a screen
// reader learns its key from its binding also while it is disabled.
class ButtonView : public QToolButton, public View {
 public:
  ButtonView(ui::Button& button, ClickSink sink, QWidget* parent);
  void sync() override;
  QWidget* widget() override { return this; }
  const ui::Button& button() const { return button_; }

 protected:
  // Its window's blue mark shows the focus; the style draws no frame of its own.
  void paintEvent(QPaintEvent* event) override;

 private:
  // A place on a map takes its ruler's colour, and its ruler's name in its
  // tooltip and in what a screen reader calls it.
  void showRuler(int nation);
  // What a screen reader calls it: its own name, and a place's ruler.
  QString ownName() const;
  QString accessibleText() const;

  ui::Button& button_;
  std::string caption_;
  std::string picture_;
  int ruler_ = -1;
  bool first_ = true;
  int language_ = 0;  // the change of language the texts were read in
};

class ImageView : public QWidget, public View {
 public:
  ImageView(ui::Image& image, ClickSink sink, QWidget* parent);
  void sync() override;
  QWidget* widget() override { return this; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ui::Image& image_;
  ClickSink sink_;
  std::string picture_;
};

class FrameView : public QWidget, public View {
 public:
  FrameView(ui::Frame& frame, QWidget* parent);
  void sync() override;
  QWidget* widget() override { return this; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::Frame& frame_;
  std::string caption_;
  int language_ = 0;  // the change of language the caption was read in
};

// Lines and shapes: drawn, never clicked.
class FigureView : public QWidget, public View {
 public:
  FigureView(ui::Widget& figure, QWidget* parent);
  void sync() override;
  QWidget* widget() override { return this; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::Widget& figure_;
};

}  // namespace qtview
