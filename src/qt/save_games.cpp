// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/save_games.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <cstdio>

#include "qt/keys.h"
#include "qt/language.h"
#include "ui/atomic_file.h"
namespace qtview {

namespace {

// What the player reads.
constexpr const char* kFilter = "群星の年代記の保存 (*.save)";
constexpr const char* kSaveTitle = "保存";
constexpr const char* kLoadTitle = "読み込み";
constexpr const char* kContinue = "続きから　";
// %1 is the file's name without its folder.
constexpr const char* kSaved = "保存しました（%1）";
constexpr const char* kLoaded = "読み込みました（%1）";
constexpr const char* kNotSaved = "保存できませんでした";
constexpr const char* kNotLoaded = "読み込めませんでした";
constexpr const char* kAutosaveFailed = "自動保存できませんでした";
constexpr const char* kAutosaveFailedNotice = "自動保存できませんでした（%1）";
constexpr const char* kAutosaveName = "自動保存の名前には保存できません";
// %1 is the refused file's name, %2 the reason, %3 the name it was kept under.
constexpr const char* kRefusedNotice =
    "自動保存「%1」は読み込めません（%2）。「%3」として残しました";
constexpr const char* kKeptNotice = "前のゲームを「%1」として保存しました";
constexpr const char* kNoFolder = "保存のフォルダを作れません";
constexpr const char* kUntitled = "群星の年代記";

// How long the notices stand.
constexpr int kDoneMs = 2000;
// Failures and kept games stand longer; the refused notice on the first screen, when no offer
// follows, longest of all.
constexpr int kToldMs = 6000;
constexpr int kFirstScreenMs = 15000;

// The autosaves and those kept aside begin so; the player's saves do not.
constexpr const char* kAutosavePrefix = "autosave.";
// freeName adds " (2)" and so on; the prefix keeps it out of the save dialog and out of reach of a
// save by hand.
constexpr const char* kRefusedName = "autosave.refused";

// The ui functions take std::string paths, so the name is encoded in the system's local file-name
// encoding.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The save dialog's files without the autosaves: those are the continue
// offer's, not to be written over by hand.
class OwnSaves : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  // Without a file-system model behind it every row passes; folders always pass so that the player
  // can still move between them.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    return files->isDir(index) || !files->fileName(index).startsWith(kAutosavePrefix);
  }
};

}  // namespace

// The closing return covers a value outside the enumerators.
const char* reasonWords(ui::SaveError::Reason reason) {
  using Reason = ui::SaveError::Reason;
  switch (reason) {
    case Reason::NotASave:
      return "群星の年代記の保存ではありません";
    case Reason::Newer:
      return "新しい版のゲームで保存されています";
    case Reason::Truncated:
      return "途中で切れています";
    case Reason::Damaged:
      return "壊れているか、書き換えられています";
    case Reason::TooLarge:
      return "保存としては大きすぎます";
    case Reason::Invalid:
      return "中身がゲームとして正しくありません";
    case Reason::Unreadable:
      return "ファイルを読めません";
    case Reason::Unwritable:
      return "ファイルを書き込めません";
    case Reason::DiskFull:
      return "ディスクの空きが足りません";
  }
  return "ファイルを読めません";
}

// Why a file was refused, as the player reads it.
QString reasonText(ui::SaveError::Reason reason) { return readable(reasonWords(reason)); }

// An empty folder means the platform's application data location. The title part puts the game's
// title in every save so that the continue offer can read it.
SaveGames::SaveGames(ui::Desktop& desktop, QtDesktop& view, QString folder)
    : desktop_(desktop),
      view_(view),
      folder_(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : std::move(folder)),
      titlePart_(desktop) {
  desktop_.addSavePart(&titlePart_);
  desktop_.addWatcher(this);
  noticeTimer_.setSingleShot(true);
  // A notice shown with no time stays until another notice or the offer's end hides it.
  connect(&noticeTimer_, &QTimer::timeout, this, [this] {
    if (notice_) notice_->hide();
  });
}

SaveGames::~SaveGames() {
  // The application-wide filter is installed only while the offer stands.
  if (offer_) qApp->removeEventFilter(this);
  desktop_.removeWatcher(this);
  desktop_.removeSavePart(&titlePart_);
}

std::vector<std::string> SaveGames::TitlePart::saveLines() const { return {desktop_.gameTitle()}; }

std::function<void()> SaveGames::TitlePart::readLines(const std::vector<std::string>&) const {
  return {};  // only read for the offer; the game's own title follows its screens
}

GameMenu::Entry SaveGames::saveEntry() {
  return {"保存…", QKeySequence(Qt::CTRL | Qt::Key_S), false, [this] { saveByDialog(); }};
}

GameMenu::Entry SaveGames::loadEntry() {
  return {"読み込み…", QKeySequence(Qt::CTRL | Qt::Key_O), false, [this] { loadByDialog(); }};
}

QString SaveGames::autosavePath() const { return folder_ + "/autosave.save"; }
QString SaveGames::previousAutosavePath() const { return folder_ + "/autosave.previous.save"; }

// Errors are returned, not thrown; a folder that cannot be made is reported as unwritable.
std::optional<ui::SaveError> SaveGames::write(const QString& path) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return ui::SaveError(kNoFolder, ui::SaveError::Reason::Unwritable);
  try {
    ui::saveGameFile(desktop_, localPath(path));
  } catch (const ui::SaveError& error) {
    return error;
  }
  return std::nullopt;
}

// Setting wasPlayersStep_ to the loaded game's state keeps the next wake from autosaving at once
// because the loaded game already stands at the player's step; replaced() then restarts the clock
// from now.
std::optional<ui::SaveError> SaveGames::read(const QString& path) {
  try {
    ui::loadGameFile(desktop_, localPath(path));
  } catch (const ui::SaveError& error) {
    return error;
  }
  dropOffer();
  wasPlayersStep_ = desktop_.playersStep();
  view_.replaced();
  return std::nullopt;
}

// The title, an empty string when the title part is not exactly one line, or nullopt when the file
// is refused, the error then logged and copied to `refused` if given.
std::optional<QString> SaveGames::titleOf(const QString& path, ui::SaveError* refused) {
  try {
    const std::vector<std::string> title =
        ui::readSavePart(desktop_, ui::readSaveFile(localPath(path)), "title");
    return title.size() == 1 ? QString::fromStdString(title[0]) : QString();
  } catch (const ui::SaveError& error) {
    std::fprintf(stderr, "gunsei: %s: %s\n", localPath(path).c_str(), error.what());
    if (refused) *refused = error;
    return std::nullopt;
  }
}

// If "x.save" exists this tries "x (2).save", then "x (3).save", until a name is free.
QString SaveGames::freeName(const QString& base) const {
  QString path = folder_ + "/" + base + ".save";
  for (int n = 2; QFile::exists(path); ++n)
    path = folder_ + "/" + base + " (" + QString::number(n) + ").save";
  return path;
}

// When the rename fails the path is returned as it stands, so a notice names the file where it
// still is.
QString SaveGames::keepAside(const QString& path) {
  const QString kept = freeName(kRefusedName);
  if (!QFile::rename(path, kept)) return path;
  ui::syncFolder(localPath(folder_));
  return kept;
}

// A folder that cannot be made fails silently, without dialog or notice.
bool SaveGames::autosave() {
  if (!QDir().mkpath(folder_)) return false;
  // Once the new one is whole, the one it replaces becomes the previous
  // autosave if it loads; one that does not is kept aside instead, so that a
  // bad file never takes the place of a good one.
  const auto rotate = [this] {
    if (!QFile::exists(autosavePath())) return;
    if (titleOf(autosavePath())) {
      QFile::remove(previousAutosavePath());
      QFile::rename(autosavePath(), previousAutosavePath());
    } else {
      keepAside(autosavePath());
    }
  };
  try {
    ui::saveGameFile(desktop_, localPath(autosavePath()), rotate);
  } catch (const ui::SaveError& error) {
    std::fprintf(stderr, "gunsei: the autosave %s failed: %s\n", localPath(autosavePath()).c_str(),
                 error.what());
    // The dialog comes only on the first failure in a row, the notice on each; a success resets
    // the flag so that the next failure warns again.
    if (!std::exchange(autosaveFailed_, true))
      tell(readable(kAutosaveFailed), reasonText(error.reason()) + "\n" + autosavePath());
    showNotice(readable(kAutosaveFailedNotice).arg(reasonText(error.reason())), kToldMs);
    return false;
  }
  autosaveFailed_ = false;
  return true;
}

std::optional<std::pair<QString, QString>> SaveGames::readableAutosave() {
  // The current autosave is tried before the previous one. A readable file without a title is
  // skipped and left in place; an unreadable one is kept aside and a line is added to refused_.
  refused_.clear();
  for (const QString& path : {autosavePath(), previousAutosavePath()}) {
    if (!QFile::exists(path)) continue;
    ui::SaveError why("");
    if (std::optional<QString> title = titleOf(path, &why)) {
      if (!title->isEmpty()) return std::pair{path, *title};
      continue;
    }
    const QString kept = keepAside(path);
    refused_ << readable(kRefusedNotice)
                    .arg(QFileInfo(path).fileName(), reasonText(why.reason()),
                         QFileInfo(kept).fileName());
  }
  return std::nullopt;
}

void SaveGames::afterWake() {
  // Placed again at every wake, since its place follows the window's size and the offer.
  if (notice_ && notice_->isVisible()) placeNotice();
  if (desktop_.ended()) return;
  const bool step = desktop_.playersStep();
  // Autosaves only where the player's step begins, once per step, not at every wake during it.
  const bool starts = step && !wasPlayersStep_;
  wasPlayersStep_ = step;
  if (starts) autosave();
}

void SaveGames::ending() {
  // Inside the game's last handler: no dialog may open here.
  if (desktop_.gameOver()) {
    QFile::remove(autosavePath());
    QFile::remove(previousAutosavePath());
  } else if (!desktop_.gameTitle().empty()) {
    autosaveFailed_ = true;  // nothing to tell on the way out
    autosave();
  }
}

void SaveGames::offerContinue() {
  const auto found = readableAutosave();
  // With an offer the refused notice has no timer: it stands beside the offer and goes with it.
  if (!refused_.isEmpty()) showNotice(refused_.join("\n"), found ? 0 : kFirstScreenMs);
  if (!found) return;
  ScreenWindow* first = nullptr;
  // The button goes on the layer of the first shown slot; with none shown no offer is made though
  // an autosave was found.
  for (ui::SlotBase* slot : desktop_.slots())
    if (!first && slot->shown()) first = view_.window(slot->name());
  if (!first) return;
  offered_ = found->first;
  offeredTitle_ = found->second;
  offer_ = new QPushButton(readable(kContinue + found->second), first);
  offer_->setObjectName("continue");
  QFont font = offer_->font();
  font.setPointSizeF(14);
  offer_->setFont(font);
  offer_->adjustSize();
  // At least 360 wide and 48 wider than its text, centred, 40 above the layer's foot.
  const QSize size(std::max(offer_->width() + 48, 360), offer_->height() + 16);
  offer_->setGeometry((first->width() - size.width()) / 2, first->height() - size.height() - 40,
                      size.width(), size.height());
  connect(offer_, &QPushButton::clicked, this, [this] { continueGame(); });
  offer_->show();
  offer_->raise();
  offer_->setFocus();
  // Application-wide, so that clicks and keys anywhere in the game window can decide the offer.
  qApp->installEventFilter(this);
}

bool SaveGames::eventFilter(QObject* watched, QEvent* event) {
  // Every event except Enter goes on to its target, so the click or key that declines the offer
  // still does its own work.
  if (!offer_ || !watched->isWidgetType()) return false;
  // The help and the chronicle are windows of their own: what the player
  // does there leaves the offer.
  if (static_cast<QWidget*>(watched)->window() != offer_->window()) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    // A left click elsewhere means a new game: the autosave is kept under its title before the
    // offer goes. A click on the offer itself reaches its clicked signal.
    if (watched != offer_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      keepOfferedGame();
      dropOffer();
    }
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is consumed so it does not also press the screen's default button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      continueGame();
      return true;
    }
    // Modifiers, locks and F1 leave the offer standing.
    if (!deliberateKey(key)) return false;
    keepOfferedGame();
    dropOffer();
  }
  return false;
}

void SaveGames::continueGame() {
  // Copied before the offer is dropped; read drops it again, which does nothing once offer_ is
  // null.
  const QString path = offered_;
  dropOffer();
  if (std::optional<ui::SaveError> error = read(path))
    tell(readable(kNotLoaded), reasonText(error->reason()) + "\n" + path);
  else
    showNotice(readable(kLoaded).arg(QFileInfo(path).fileName()), kDoneMs);
}

void SaveGames::keepOfferedGame() {
  // Nothing when the game was already kept or the file is gone; a slash in the title becomes a
  // full-width one so the title cannot name a folder.
  if (offered_.isEmpty() || !QFile::exists(offered_)) return;
  QString name = offeredTitle_;
  name.replace('/', "／");
  const QString kept = freeName(name);
  if (!QFile::rename(offered_, kept)) return;
  ui::syncFolder(localPath(folder_));
  offered_.clear();
  showNotice(readable(kKeptNotice).arg(QFileInfo(kept).fileName()), kToldMs);
}

void SaveGames::dropOffer() {
  if (!offer_) return;
  qApp->removeEventFilter(this);
  offer_->hide();
  offer_->deleteLater();
  offer_ = nullptr;
  // The first screen's notice goes with the offer it stood beside.
  if (notice_ && notice_->isVisible() && !noticeTimer_.isActive()) notice_->hide();
}

void SaveGames::showNotice(const QString& text, int ms) {
  // Without a game window no notice is shown.
  QWidget* window = view_.gameWindow();
  if (!window) return;
  if (!notice_) {
    notice_ = new QLabel(window);
    notice_->setObjectName("notice");
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setStyleSheet(
        "QLabel { color: white; background: rgba(0, 0, 0, 200); border: 1px solid #c8b070;"
        " border-radius: 6px; padding: 8px 16px; }");
    QFont font = notice_->font();
    font.setPointSizeF(12);
    notice_->setFont(font);
  }
  notice_->setText(text);
  // A time of 0 stops the timer, so the notice stands until hidden otherwise.
  if (ms > 0)
    noticeTimer_.start(ms);
  else
    noticeTimer_.stop();
  placeNotice();
  notice_->show();
}

void SaveGames::placeNotice() {
  QWidget* window = notice_->parentWidget();
  // Up to 720 wide and 40 narrower than the window, as tall as its wrapped text needs.
  const int width = std::min(window->width() - 40, 720);
  const int height = notice_->heightForWidth(width);
  // At the foot of the window, over the status line; above the offer while it stands.
  int top = window->height() - height - 8;
  // While the offer shows, the notice's foot sits 12 above the offer's top, in the window's
  // coordinates.
  if (offer_ && offer_->isVisible()) top = offer_->mapTo(window, QPoint(0, 0)).y() - height - 12;
  notice_->setGeometry((window->width() - width) / 2, top, width, height);
  notice_->raise();
}

QWidget* SaveGames::dialogParent() const {
  // The active window, else the first visible top-level one, else null for a dialog without a
  // parent.
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) return window;
  return nullptr;
}

QString SaveGames::proposedName() const {
  QString title = QString::fromStdString(desktop_.gameTitle());
  title.replace('/', "／");
  // A title "A/B" gives "A／B.save" in the folder; an empty title gives the game's name.
  return folder_ + "/" + (title.isEmpty() ? QString(kUntitled) : title) + ".save";
}

bool SaveGames::isAutosaveName(const QString& path) const {
  const QFileInfo file(path);
  // Only names directly in the save folder count; the same prefix in another folder is allowed.
  return QFileInfo(file.absolutePath()) == QFileInfo(folder_) &&
         file.fileName().startsWith(kAutosavePrefix);
}

void SaveGames::saveByDialog() {
  if (desktop_.ended()) return;
  // The save holds the moment the player asked for, however long the dialog stays.
  ClockPause pause(view_);
  // Made so that the dialog can open in it even before the first save.
  QDir().mkpath(folder_);
  QFileDialog dialog(dialogParent(), readable(kSaveTitle), folder_, readable(kFilter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The proxy is owned by the dialog and goes with it.
  dialog.setProxyModel(new OwnSaves(&dialog));
  dialog.selectFile(proposedName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString path = dialog.selectedFiles().first();
  // "x" becomes "x.save", and "x.txt" becomes "x.txt.save".
  if (!path.endsWith(".save")) path += ".save";
  if (isAutosaveName(path)) {
    tell(readable(kNotSaved), readable(kAutosaveName) + "\n" + path);
    return;
  }
  if (std::optional<ui::SaveError> error = write(path))
    tell(readable(kNotSaved), reasonText(error->reason()) + "\n" + path);
  else
    showNotice(readable(kSaved).arg(QFileInfo(path).fileName()), kDoneMs);
}

void SaveGames::loadByDialog() {
  QString path;
  {
    // The pause ends before the load, so replaced() runs with the clock going and can set the
    // timer.
    ClockPause pause(view_);
    QDir().mkpath(folder_);
    path =
        QFileDialog::getOpenFileName(dialogParent(), readable(kLoadTitle), folder_,
                                     readable(kFilter), nullptr, QFileDialog::DontUseNativeDialog);
  }
  if (path.isEmpty()) return;
  if (std::optional<ui::SaveError> error = read(path))
    tell(readable(kNotLoaded), reasonText(error->reason()) + "\n" + path);
  else
    showNotice(readable(kLoaded).arg(QFileInfo(path).fileName()), kDoneMs);
}

void SaveGames::tell(const QString& title, const QString& text) {
  // Paused for as long as the warning stays open.
  ClockPause pause(view_);
  // The title again in the text: not every desktop shows a dialog's title.
  QMessageBox::warning(dialogParent(), title, title + "\n" + text);
}

}  // namespace qtview
