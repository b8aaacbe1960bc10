// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/game_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "qt/language.h"
#include "qt/screen_window.h"

namespace qtview {

namespace {

// False for null, and for a window whose screen design does not set menu.
bool carriesMenu(const ScreenWindow* window) { return window && window->screen().design().menu; }

}  // namespace

// Walks the parent chain upward and returns the first ScreenWindow, so a button deep inside a
// screen finds its window.
ScreenWindow* screenWindowOf(QObject* object) {
  for (; object; object = object->parent())
    if (auto* window = dynamic_cast<ScreenWindow*>(object)) return window;
  return nullptr;
}

// Filtering the application lets every object's keys and context menus pass through here while the
// menu lives.
GameMenu::GameMenu() { qApp->installEventFilter(this); }

GameMenu::~GameMenu() { qApp->removeEventFilter(this); }

void GameMenu::add(Entry entry) { entries_.push_back(std::move(entry)); }

bool GameMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* press = static_cast<QKeyEvent*>(event);
    const QKeySequence key(press->keyCombination());
    for (const Entry& entry : entries_) {
      // Skips entries bound to another key, or meant only for menu-carrying windows when the
      // event's object lies elsewhere.
      if (entry.key != key || !(entry.everywhere || carriesMenu(screenWindowOf(watched)))) continue;
      // A held key opens once.
      if (!press->isAutoRepeat()) entry.action();
      // The first matching entry consumes the press, repeats included, so no widget also sees it.
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::ContextMenu && watched->isWidgetType()) {
    ScreenWindow* window = screenWindowOf(watched);
    if (!carriesMenu(window)) return false;
    auto* menu = new QMenu(window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Entry& entry : entries_) {
      if (entry.choices.empty()) {
        menu->addAction(readable(entry.text), entry.action)->setShortcut(entry.key);
        continue;
      }
      QMenu* choices = menu->addMenu(readable(entry.text));
      for (const Entry& choice : entry.choices) {
        QAction* action = choices->addAction(choice.text, choice.action);
        // A choice is checkable only when it has a checked callback.
        action->setCheckable(bool(choice.checked));
        if (choice.checked) action->setChecked(choice.checked());
      }
    }
    // popup does not block; returning true stops the widget's own context menu.
    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return false;
}

}  // namespace qtview
