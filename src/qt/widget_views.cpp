// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widget_views.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>
#include <climits>

#include "qt/fonts.h"
#include "qt/keys.h"
#include "qt/language.h"
#include "qt/pictures.h"
#include "world/scenario.h"

namespace qtview {

namespace {

constexpr int kTwipsPerPixel = 15;

// A place and its ruler, in its tooltip and as a screen reader reads it.
constexpr const char* kRuledTip = "%1（%2）";
constexpr const char* kRuledName = "%1、%2";
// A place that cannot be chosen now keeps a faint tint, so that those that
// can stand out.
constexpr const char* kPictureTint =
    "QToolButton { background-color: %1; border: 2px solid rgba(20, 14, 8, 200);"
    " border-radius: 6px; }"
    " QToolButton:disabled { background-color: %2; border: 2px solid rgba(20, 14, 8, 80); }";
constexpr const char* kCaptionTint =
    "QToolButton { background-color: #ece9e2; border: 1px solid #8a8578;"
    " border-left: 9px solid %1; }"
    " QToolButton:disabled { color: #8a8578; }";

// The one way a text of the game reaches a widget: as the player reads it.
QString qtext(const std::string& s) { return readable(s); }

void setVisibleIfChanged(QWidget* widget, bool visible) {
  if (widget->isVisibleTo(widget->parentWidget()) != visible) widget->setVisible(visible);
}

// A picture the game names but does not have: a framed parchment card with
// the picture's name, so nothing shows as an empty box.
void paintStandIn(QPainter& painter, const QRect& area, const std::string& name) {
  painter.fillRect(area, QColor(0xe8, 0xdc, 0xbc));
  painter.setPen(QPen(QColor(0x6b, 0x4f, 0x2a), 2));
  painter.drawRect(area.adjusted(1, 1, -2, -2));
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(name));
}

// English captions run longer than the Japanese the screens were laid out
// for: a caption that would not fit its widget is drawn smaller, down to two
// thirds of its size, rather than cut. Japanese keeps its sizes as they are.
QFont fitting(QFont font, const QString& text, const QSize& box, bool wrap) {
  if (spokenLanguage() != lang::Language::English || text.isEmpty() || box.isEmpty()) return font;
  const int full = font.pixelSize();
  for (int size = full; size >= full * 2 / 3 && size > 1; --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    if (!wrap && metrics.horizontalAdvance(text) <= box.width()) return font;
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, box.width(), INT_MAX / 2), Qt::TextWordWrap, text);
    if (wrap && needed.width() <= box.width() && needed.height() <= box.height()) return font;
  }
  return font;
}

// A button as a screen reader finds it: named, described, pressed by its key.
// It keeps its press and the key's binding while disabled (the state says
// it is), so that the player learns every command's key on the screen.
class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(ButtonView* view) : QAccessibleWidget(view, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Accelerator) return keys().join(' ');
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = view()->isDown();
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != pressAction()) return QAccessibleWidget::doAction(action);
    if (view()->isEnabled()) view()->click();
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? keys() : QStringList();
  }

 private:
  ButtonView* view() const { return static_cast<ButtonView*>(widget()); }
  QStringList keys() const {
    const QList<QKeySequence> all = keysOf(view()->button());
    return all.isEmpty() ? QStringList() : QStringList{all.front().toString()};
  }
};

// A label reads as its caption (or its heading and value); its text can be
// read in parts, as a screen reader reads a line.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LabelAccessible(LabelView* view)
      : QAccessibleWidget(
            view, view->label().design().live ? QAccessible::StatusBar : QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return plain();
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(int start, int end) const override { return plain().mid(start, end - start); }
  int characterCount() const override { return int(plain().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  QString plain() const { return static_cast<LabelView*>(widget())->plainText(); }
};

QAccessibleInterface* viewInterface(const QString&, QObject* object) {
  if (auto* button = dynamic_cast<ButtonView*>(object)) return new ButtonAccessible(button);
  if (auto* label = dynamic_cast<LabelView*>(object)) return new LabelAccessible(label);
  // A frame groups the buttons and values inside it under its caption.
  if (auto* frame = dynamic_cast<FrameView*>(object))
    return new QAccessibleWidget(frame, QAccessible::Grouping);
  return nullptr;
}

void installAccessibles() {
  static const bool installed = (QAccessible::installFactory(viewInterface), true);
  (void)installed;
}

std::function<void(const QAccessibleEvent&)>& tellListener() {
  static std::function<void(const QAccessibleEvent&)> listener;
  return listener;
}

}  // namespace

void tell(QAccessibleEvent& event) {
  QAccessible::updateAccessibility(&event);
  if (tellListener()) tellListener()(event);
}

void setTellListener(std::function<void(const QAccessibleEvent&)> listener) {
  tellListener() = std::move(listener);
}

QString spoken(const QString& text) {
  // Blanks that space out a Japanese caption ("港 投 資") are no pause.
  const bool japanese =
      std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 127; });
  if (!japanese) return text.simplified();
  QString joined = text;
  return joined.remove(' ').remove(QChar(0x3000));
}

QRect pixels(const ui::Rect& twips) {
  return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel,
          (twips.width + kTwipsPerPixel - 1) / kTwipsPerPixel,
          (twips.height + kTwipsPerPixel - 1) / kTwipsPerPixel};
}

QColor colorOf(const ui::Color& color) {
  if (color.buttonFace) {
    // The system's button face is a light grey, one step of the caption
    // fades; a dark desktop theme must not turn it darker than that.
    QColor face = QApplication::palette().color(QPalette::Button);
    return face.lightness() >= 160 ? face : QColor(192, 192, 192);
  }
  return QColor(color.rgb & 0xff, (color.rgb >> 8) & 0xff, (color.rgb >> 16) & 0xff);
}

LabelView::LabelView(ui::Label& label, ClickSink sink, QWidget* parent)
    : QLabel(parent), label_(label), sink_(std::move(sink)) {
  installAccessibles();
  const ui::LabelDesign& design = label.design();
  setGeometry(pixels(design.at));
  setFont(fontFor(design.font));
  setWordWrap(true);
  setAlignment((design.align == ui::Align::Center  ? Qt::AlignHCenter
                : design.align == ui::Align::Right ? Qt::AlignRight
                                                   : Qt::AlignLeft) |
               Qt::AlignTop);
  if (design.border) setFrameStyle(QFrame::Panel | QFrame::Sunken);
  if (!design.transparent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colorOf(design.back));
    setPalette(p);
  }
  sync();
}

void LabelView::sync() {
  QString before;
  // A change of language reads every caption again.
  const bool reread = language_ != languageChanges();
  language_ = languageChanges();
  const bool changed = first_ || reread || caption_ != label_.caption();
  if (changed) {
    before = plainText();
    caption_ = label_.caption();
    const QString text = qtext(caption_);
    setFont(fitting(fontFor(label_.design().font), text, contentsRect().size(), true));
    QString rich = brushRichText(text, label_.design().font);
    setTextFormat(rich.isEmpty() ? Qt::PlainText : Qt::RichText);
    // A label without a name of its own tells its new name from here.
    setText(rich.isEmpty() ? text : rich);
  }
  // A value reads with its heading, whose caption may change too; a new name
  // is told as it is set.
  if (const ui::Widget* heading = label_.design().heading) {
    const QString name =
        spoken(qtext(ui::captionOf(*heading).value_or(""))) + " " + qtext(caption_);
    if (name != accessibleName()) setAccessibleName(name);
  }
  if (changed && !first_) {
    QAccessibleTextUpdateEvent update(this, 0, before, plainText());
    tell(update);
  }
  if (first_ || !(fore_ == label_.foreColor())) {
    fore_ = label_.foreColor();
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colorOf(fore_));
    setPalette(p);
  }
  first_ = false;
  setVisibleIfChanged(this, label_.visible());
}

void LabelView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) sink_(label_);
}

ButtonView::ButtonView(ui::Button& button, ClickSink sink, QWidget* parent)
    : QToolButton(parent), button_(button) {
  installAccessibles();
  const ui::ButtonDesign& design = button.design();
  setGeometry(pixels(design.at));
  setFont(fontFor(design.font));
  // The keys move the focus; a click leaves it where it is.
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QToolButton::clicked, this, [this, sink] { sink(button_); });
  sync();
}

void ButtonView::sync() {
  const bool reread = language_ != languageChanges();
  language_ = languageChanges();
  if (first_ || reread || caption_ != button_.caption() || picture_ != button_.picture()) {
    caption_ = button_.caption();
    picture_ = button_.picture();
    // A caption beside or under its picture has a line of the button's width.
    setFont(fitting(fontFor(button_.design().font), qtext(caption_), size() - QSize(8, 0), false));
    QPixmap pixmap = picture_.empty() ? QPixmap() : picture(picture_);
    if (pixmap.isNull() && !picture_.empty() && button_.design().graphical) {
      pixmap = QPixmap(caption_.empty() ? size() - QSize(8, 8) : QSize(32, 32));
      QPainter painter(&pixmap);
      paintStandIn(painter, pixmap.rect(), picture_);
    }
    const bool graphical = button_.design().graphical && !pixmap.isNull();
    setText(qtext(caption_));
    // The key a screen reader tells (a new text clears it); its window
    // takes the key press itself and presses the button as a click does.
    if (const QList<QKeySequence> keys = keysOf(button_); !keys.isEmpty())
      setShortcut(keys.front());
    const ui::ButtonDesign& design = button_.design();
    setAccessibleName(accessibleText());
    // The rules' tooltip describes the button, where it says more than its name.
    const QString tip = qtext(design.tooltip);
    setAccessibleDescription(spoken(tip) == ownName() ? QString() : tip);
    // The rules' tooltip, and the key that presses the button after it.
    const QString key = keyName(button_);
    setToolTip(!tip.isEmpty() && !key.isEmpty() ? tip + " [" + key + "]" : tip);
    setIcon(graphical ? QIcon(pixmap) : QIcon());
    if (graphical) setIconSize(pixmap.deviceIndependentSize().toSize());
    setToolButtonStyle(!graphical         ? Qt::ToolButtonTextOnly
                       : caption_.empty() ? Qt::ToolButtonIconOnly
                                          : Qt::ToolButtonTextUnderIcon);
  }
  if (button_.design().place) {
    const int ruler = button_.screen().placeRuler(button_);
    if (first_ || ruler != ruler_) showRuler(ruler);
  }
  first_ = false;
  if (isEnabled() != button_.enabled()) setEnabled(button_.enabled());
  setVisibleIfChanged(this, button_.visible());
}

void ButtonView::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.state &= ~QStyle::State_HasFocus;
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

QString ButtonView::ownName() const {
  // A button without a caption is called by its command.
  const ui::ButtonDesign& design = button_.design();
  return spoken(qtext(!caption_.empty()        ? caption_
                      : !design.spoken.empty() ? design.spoken
                                               : design.tooltip));
}

QString ButtonView::accessibleText() const {
  if (!button_.design().place || ruler_ < 0) return ownName();
  return QString(kRuledName).arg(ownName(), qtext(world::kNationStart[ruler_].name));
}

void ButtonView::showRuler(int nation) {
  ruler_ = nation;
  const QString place = qtext(button_.design().tooltip);
  if (nation < 0) {
    setToolTip(place);
    setStyleSheet(QString());
  } else {
    setToolTip(QString(kRuledTip).arg(place, qtext(world::kNationStart[nation].name)));
    // The chronicle's colour of the nation: around a place's picture, or as
    // a band beside a place's name, which stays on its own light face.
    const QColor colour = QColor::fromRgb(world::kNationColour[nation]);
    const QString faint =
        QString("rgba(%1, %2, %3, 100)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    setStyleSheet(button_.caption().empty() ? QString(kPictureTint).arg(colour.name(), faint)
                                            : QString(kCaptionTint).arg(colour.name()));
  }
  setAccessibleName(accessibleText());
}

ImageView::ImageView(ui::Image& image, ClickSink sink, QWidget* parent)
    : QWidget(parent), image_(image), sink_(std::move(sink)) {
  setGeometry(pixels(image.design().at));
  sync();
}

void ImageView::sync() {
  if (picture_ != image_.picture()) {
    picture_ = image_.picture();
    update();
  }
  setVisibleIfChanged(this, image_.visible());
}

void ImageView::paintEvent(QPaintEvent*) {
  if (picture_.empty() && !image_.design().border) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!picture_.empty()) {
    QPixmap pixmap = picture(picture_);
    if (pixmap.isNull())
      paintStandIn(painter, rect(), picture_);
    else if (image_.design().stretch)
      painter.drawPixmap(rect(), pixmap);
    else
      painter.drawPixmap(QPoint(0, 0), pixmap);
  }
  if (image_.design().border) {
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) sink_(image_);
}

FrameView::FrameView(ui::Frame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  installAccessibles();
  const ui::FrameDesign& design = frame.design();
  setGeometry(pixels(design.at));
  setFont(fontFor(design.font));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, colorOf(design.back));
  p.setColor(QPalette::WindowText, colorOf(design.fore));
  setPalette(p);
  sync();
}

void FrameView::sync() {
  if (caption_ != frame_.caption() || language_ != languageChanges()) {
    language_ = languageChanges();
    setFont(fontFor(frame_.design().font));
    caption_ = frame_.caption();
    // A group reads by its caption ("兵士数決定" around its buttons).
    setAccessibleName(spoken(qtext(caption_)));
    update();
  }
  setVisibleIfChanged(this, frame_.visible());
}

void FrameView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int top = fontMetrics().height() / 2;
  QRect box = rect().adjusted(0, top, -2, -2);
  // An etched border: a dark line with a light one beside it.
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(box);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(box.translated(1, 1));
  if (!caption_.empty()) {
    QString caption = qtext(caption_);
    QRect label(8, 0, fontMetrics().horizontalAdvance(caption) + 4, fontMetrics().height());
    painter.fillRect(label, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(label, Qt::AlignCenter, caption);
  }
}

FigureView::FigureView(ui::Widget& figure, QWidget* parent) : QWidget(parent), figure_(figure) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QRect area = pixels(figure.at());
  if (figure.kind() == ui::Kind::Line) {
    const int width = static_cast<ui::Line&>(figure).design().width;
    area.adjust(-width, -width, width, width);
  }
  setGeometry(area);
  sync();
}

void FigureView::sync() { setVisibleIfChanged(this, figure_.visible()); }

void FigureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (figure_.kind() == ui::Kind::Line) {
    const ui::LineDesign& d = static_cast<ui::Line&>(figure_).design();
    painter.setPen(QPen(colorOf(d.color), d.width));
    const QPoint origin = pos();
    painter.drawLine(QPoint(d.x1 / kTwipsPerPixel, d.y1 / kTwipsPerPixel) - origin,
                     QPoint(d.x2 / kTwipsPerPixel, d.y2 / kTwipsPerPixel) - origin);
    return;
  }
  const ui::ShapeDesign& d = static_cast<ui::Shape&>(figure_).design();
  painter.setPen(QPen(colorOf(d.border), d.borderWidth));
  painter.setBrush(d.filled ? QBrush(colorOf(d.fill)) : Qt::NoBrush);
  QRect box = rect().adjusted(d.borderWidth / 2, d.borderWidth / 2, -(d.borderWidth + 1) / 2,
                              -(d.borderWidth + 1) / 2);
  if (d.shape == ui::ShapeKind::Square || d.shape == ui::ShapeKind::Circle) {
    int side = qMin(box.width(), box.height());
    box = QRect(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  }
  switch (d.shape) {
    case ui::ShapeKind::Oval:
    case ui::ShapeKind::Circle:
      painter.drawEllipse(box);
      break;
    case ui::ShapeKind::RoundedRectangle:
      painter.drawRoundedRect(box, 6, 6);
      break;
    default:
      painter.drawRect(box);
  }
}

}  // namespace qtview
