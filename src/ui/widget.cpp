// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widget.h"

#include "ui/convert.h"
#include "ui/desktop.h"
#include "ui/screen.h"

namespace ui {

// Base constructors run before a derived object's own members, so the widget's name, place and
// flag are set here, and the widget is registered with its screen before any Label, Button or
// Timer part exists.
Widget::Widget(Screen* owner, Kind kind, std::string name, int index, Frame* in, Rect at,
               bool visible)
    : owner_(owner),
      kind_(kind),
      name_(std::move(name)),
      index_(index),
      in_(in),
      at_(at),
      visible_(visible) {
  // Each widget, timers included, joins its screen's widget list in the order it is constructed,
  // so the list follows the order in which the screen builds its members.
  owner_->add(this);
}

std::string Widget::fullName() const {
  // For example, name "t" with index 3 gives "t(3)", the same form used in picture names such as
  // "da1.t(3)".
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

// Walks up the chain of containing frames, so a hidden frame hides everything inside it even when
// a widget's own flag is set.
bool Widget::showing() const { return visible_ && (!in_ || in_->showing()); }

Label::Label(Screen* owner, std::string name, LabelDesign design, std::function<void()> click,
             int index)
    : Widget(owner, Kind::Label, std::move(name), index, design.in, design.at, design.visible),
      design_(std::move(design)),
      caption_(design_.caption),
      fore_(design_.fore) {
  // onClick is a member of the base class, so it is assigned in the body; a derived constructor's
  // initializer list cannot name it.
  onClick = std::move(click);
}

Button::Button(Screen* owner, std::string name, ButtonDesign design, std::function<void()> click,
               int index)
    : Widget(owner, Kind::Button, std::move(name), index, design.in, design.at, design.visible),
      design_(std::move(design)),
      caption_(design_.caption),
      picture_(design_.picture),
      enabled_(design_.enabled) {
  onClick = std::move(click);
}

Image::Image(Screen* owner, std::string name, ImageDesign design, std::function<void()> click,
             int index)
    : Widget(owner, Kind::Image, std::move(name), index, design.in, design.at, design.visible),
      design_(std::move(design)),
      picture_(design_.picture) {
  onClick = std::move(click);
}

Frame::Frame(Screen* owner, std::string name, FrameDesign design)
    : Widget(owner, Kind::Frame, std::move(name), -1, design.in, design.at, design.visible),
      design_(std::move(design)),
      caption_(design_.caption) {}

namespace {

Rect bounds(const LineDesign& d) {
  // A line may run in any direction, so its box is taken from the smaller ends and the absolute
  // spans: (300,500) to (100,200) gives {100, 200, 200, 300}.
  return {std::min(d.x1, d.x2), std::min(d.y1, d.y2), std::abs(d.x2 - d.x1), std::abs(d.y2 - d.y1)};
}

}  // namespace

Line::Line(Screen* owner, std::string name, LineDesign design)
    : Widget(owner, Kind::Line, std::move(name), -1, design.in, bounds(design), design.visible),
      design_(design) {}

Shape::Shape(Screen* owner, std::string name, ShapeDesign design)
    : Widget(owner, Kind::Shape, std::move(name), -1, design.in, design.at, design.visible),
      design_(design) {}

Timer::Timer(Screen* owner, std::string name, TimerDesign design, std::function<void()> tick)
    : Widget(owner, Kind::Timer, std::move(name), -1, nullptr, {}, false),
      interval_(design.interval),
      tick_(std::move(tick)) {
  // The base constructor already added the timer to the widget list; this adds it to the screen's
  // timer list as well, which the desktop and the saved game read.
  screen().add(this);
  // enabled_ starts false, so a timer designed as enabled goes through the off-to-on case and
  // falls due one interval after the screen loads.
  setEnabled(design.enabled);
}

void Timer::setEnabled(bool enabled) {
  // Only a change from stopped to enabled rearms it: with now 1000 and interval 500 it falls due
  // at 1500, and enabling it again at 1200 keeps 1500.
  if (enabled && !enabled_) due_ = screen().desktop().now() + interval_;
  enabled_ = enabled;
}

void Timer::fire() {
  // The next tick counts from the moment this one runs, not from the old due time, and it is set
  // before the handler, so the handler already sees the next due time.
  due_ = screen().desktop().now() + interval_;
  if (tick_) tick_();
}

std::optional<std::string> captionOf(const Widget& widget) {
  switch (widget.kind()) {
    case Kind::Label:
      return static_cast<const Label&>(widget).caption();
    case Kind::Button:
      return static_cast<const Button&>(widget).caption();
    case Kind::Frame:
      return static_cast<const Frame&>(widget).caption();
    default:
      // Images, lines, shapes and timers have no caption.
      return std::nullopt;
  }
}

}  // namespace ui
