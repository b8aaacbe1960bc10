// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/game_window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "qt/fonts.h"
#include "qt/language.h"
#include "qt/pace.h"
#include "qt/screen_window.h"

namespace qtview {

void moveInside(QWidget& window, const QRect& placed, const QScreen* display) {
  if (!display) {
    window.move(placed.topLeft());
    return;
  }
  const QRect inside = display->availableGeometry();
  window.move(std::clamp(placed.left(), inside.left(),
                         std::max(inside.left(), inside.right() - placed.width())),
              std::clamp(placed.top(), inside.top(),
                         std::max(inside.top(), inside.bottom() - placed.height())));
}

namespace {

// What the player reads on the window itself.
const QString kGameName = QStringLiteral("群星の年代記");
const QString kTitleWithPace = QStringLiteral("%1 — %2");  // the name, the pace
const QString kSpokenPace = QStringLiteral("速度 %1");
// The pace mark's distance from the corner, pixels.
constexpr int kMarkMargin = 2;

// The game's window reads as a frame named for the game, whatever screens it
// shows; so does any other window of the game that is a plain widget (the
// chronicle's), by its title, never as a filler.
QAccessibleInterface* frameInterface(const QString& className, QObject* object) {
  auto* widget = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
  if (!widget || !widget->isWindow() || className != QLatin1String("QWidget")) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

bool within(const QWidget* widget, const QWidget* layer) {
  return widget && (widget == layer || layer->isAncestorOf(widget));
}

// Where a layer lies over `area`, the place of the screens as large as the window.
QPoint placeOf(const ScreenWindow& layer, const QRect& area) {
  const ui::ScreenDesign& design = layer.screen().design();
  if (design.left && design.top)
    return area.topLeft() + pixels({*design.left, *design.top, 0, 0}).topLeft();
  return area.topLeft() +
         QPoint((area.width() - layer.width()) / 2, (area.height() - layer.height()) / 2);
}

// On Wayland Qt's own title bar offers to maximise whatever the window's flags
// say, and a window held to its size answers the compositor's maximised size
// with its own, for which the compositor ends the connection (the game is
// lost). There the window has no maximum size and keeps its layers in its
// middle until the maximised state is taken back.
bool heldToSize() { return !QGuiApplication::platformName().startsWith("wayland"); }

}  // namespace

GameWindow::GameWindow() {
  // Minimise and close, no maximise: the screens have one size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  static const bool framed = (QAccessible::installFactory(frameInterface), true);
  (void)framed;
  setAccessibleName(kGameName);
  setWindowTitle(kGameName);
  // Light on dark, in the corner where no screen draws anything that matters:
  // legible over the parchment and the maps alike, and no wider than its text.
  paceMark_ = new QLabel(this);
  paceMark_->setFont(fontFor({ui::kGothic, 10.5, true}));
  paceMark_->setAlignment(Qt::AlignCenter);
  paceMark_->setStyleSheet("color: white; background: rgba(20, 20, 40, 190); border-radius: 3px;");
  paceMark_->setAttribute(Qt::WA_TransparentForMouseEvents);
  paceMark_->hide();
}

void GameWindow::putOnTop(ScreenWindow* layer) {
  std::erase(layers_, layer);
  layers_.push_back(layer);
}

void GameWindow::remove(ScreenWindow* layer) {
  std::erase(layers_, layer);
  layer->hide();
  layer->deleteLater();
}

void GameWindow::arrange() {
  if (layers_.empty()) {
    hide();
    return;
  }
  content_ = QSize();
  for (ScreenWindow* layer : layers_) content_ = content_.expandedTo(layer->size());
  setMinimumSize(content_);
  setMaximumSize(heldToSize() ? content_ : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  if (!isMaximized()) resize(content_);
  placeLayers();
  for (ScreenWindow* layer : layers_) {
    layer->raise();
    // Clicks on a layer below the top one fall through to the window, which
    // takes none.
    layer->setAttribute(Qt::WA_TransparentForMouseEvents, layer != top());
  }
  // Every layer paints all of itself, so one that lies wholly under another
  // would only cost its painting.
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const QRect area = layers_[i]->geometry();
    const bool covered =
        std::any_of(layers_.begin() + i + 1, layers_.end(),
                    [&](ScreenWindow* above) { return above->geometry().contains(area); });
    layers_[i]->setVisible(!covered);
  }
  paceMark_->raise();
  if (!within(focusWidget(), top())) top()->takeFocus();
  if (!placed_) {
    // The first time, in the middle of the display; the window manager keeps
    // it where the player moves it from then on.
    placed_ = true;
    if (QScreen* display = QGuiApplication::primaryScreen()) {
      QRect area = geometry();
      area.moveCenter(display->availableGeometry().center());
      move(area.topLeft());
    }
  }
  if (!isVisible()) {
    show();
    activateWindow();
  }
}

void GameWindow::placeLayers() {
  QRect area(QPoint(), content_);
  area.moveCenter(rect().center());
  for (ScreenWindow* layer : layers_) layer->move(placeOf(*layer, area));
  // Room around the text's ink as well as its line: a tall glyph (即) whole.
  const QFontMetrics metrics(paceMark_->font());
  const QString text = paceMark_->text();
  paceMark_->resize(metrics.horizontalAdvance(text) + 8,
                    std::max(metrics.height(), metrics.boundingRect(text).height()) + 4);
  paceMark_->move(area.right() - kMarkMargin - paceMark_->width() + 1,
                  area.bottom() - kMarkMargin - paceMark_->height() + 1);
}

void GameWindow::showPace(int pace, const std::string& level) {
  const QString paceText = paceSuffix(pace).trimmed();
  const QString shown = readable(paceText);
  const QString state = (readable(levelSuffix(level).trimmed()) + " " + shown).trimmed();
  const QString name = readable(kGameName);
  const QString title = state.isEmpty() ? name : kTitleWithPace.arg(name, state);
  if (windowTitle() != title) setWindowTitle(title);
  if (paceMark_->text() == shown) return;
  paceMark_->setText(shown);
  paceMark_->setAccessibleName(readable(kSpokenPace.arg(paceText)));
  paceMark_->setVisible(!shown.isEmpty());
  placeLayers();
}

GameWindow* GameWindow::shown() {
  if (auto* active = dynamic_cast<GameWindow*>(QApplication::activeWindow())) return active;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<GameWindow*>(widget); window && window->isVisible())
      return window;
  return nullptr;
}

bool GameWindow::event(QEvent* event) {
  // The buttons' keys are their shortcuts only for screen readers to tell.
  // Every key comes as a key press, so that it reaches the top layer alone
  // and at once, never a shortcut of a button on a layer below.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  // A key pressed while the focus lies outside the top layer is the top
  // layer's, Tab among them (which would move Qt's focus on any layer); one
  // the top layer left unhandled comes back and ends here.
  if (event->type() == QEvent::KeyPress && top() && !forwarding_ && !within(focusWidget(), top())) {
    forwarding_ = true;
    QCoreApplication::sendEvent(top(), event);
    forwarding_ = false;
    return true;
  }
  return QWidget::event(event);
}

void GameWindow::changeEvent(QEvent* event) {
  // Title bars that Qt draws itself (Wayland without the compositor's
  // decorations) offer to maximise all the same; the window stays as it is.
  if (event->type() == QEvent::WindowStateChange && isMaximized())
    setWindowState(windowState() & ~Qt::WindowMaximized);
  QWidget::changeEvent(event);
}

void GameWindow::paintEvent(QPaintEvent*) {
  // Black around the layers while a compositor makes the window larger; not
  // through the palette, which the layers would take for their own.
  QPainter(this).fillRect(rect(), Qt::black);
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  placeLayers();
  QWidget::resizeEvent(event);
}

void GameWindow::closeEvent(QCloseEvent* event) {
  // The game decides what the close box means: the top screen's close box.
  event->ignore();
  if (ScreenWindow* layer = top()) layer->close();
}

}  // namespace qtview
