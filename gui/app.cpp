/*
 * Builds the main window, remembers its choices between sessions and runs the anonymising work on
 * detached threads. The worker threads do not touch the widgets: they put messages in a shared
 * queue, which a timer on the window's thread empties, and one handler turns these messages into
 * status texts, progress, preview and dialogs. One table of file rows drives the layout, the saved
 * paths, the choosers and the drops, so these parts agree on names and order. The run button stays
 * disabled until the warm-up has reported success; after that the same button starts a run and
 * cancels it. A run works on copies of the choices and shares with the window just the queue and a
 * cancel flag.
 */
#include "gui/app.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "anonymizer/enums.h"
#include "base/text.h"
#include "gui/gui.h"
#include "gui/widgets.h"

namespace nimbrel::gui {

namespace {

constexpr int POLL_MS = 100;
// Used twice: for bringing the window to the front and for starting the warm-up, both counted from
// the end of the constructor.
constexpr int STARTUP_DELAY_MS = 100;
constexpr int STAY_ON_TOP_MS = 200;
constexpr int BUSY_STEP_INITIALIZING_MS = 30;
constexpr int BUSY_STEP_RUNNING_MS = 10;

const QString FILE_FILTER = QStringLiteral("Tekstbestanden (*.txt);;Alle bestanden (*.*)");

// The "&" marks the letter of the Alt key. Both captions of the run button use the A, so Alt+A
// starts a run and, while it is under way, cancels it.
const QString RUN_TEXT = QStringLiteral("&Anonimiseer bestand");
const QString CANCEL_TEXT = QStringLiteral("&Annuleren");
const QString BUSY_TEXT = QStringLiteral("Bezig met anonimiseren...");

// The preview takes a long text in slices of about this many characters,
// as many as fit into one turn of FILL_TURN_MS, and handles the window's
// events between turns.
constexpr qsizetype FILL_SLICE = 1 << 14;
constexpr qint64 FILL_TURN_MS = 25;

// Smallest window; below the contents' own size the window scrolls.
constexpr int MIN_WIDTH = 480;
constexpr int MIN_HEIGHT = 360;

// What each category covers, with an example of what it replaces.
struct FilterHelp {
    // Must equal the key of a filter group, since build_upper finds the tooltip by comparing the
    // two. A group without an entry here simply gets no tooltip.
    const char* key;
    const char* text;
};
constexpr FilterHelp FILTER_HELP[] = {
    {"names", "Namen van personen: patiënten, familie, zorgverleners.\nVoorbeeld: mevrouw W. Ravenhorst"},
    {"locations", "Plaatsen, straten, postcodes en huisnummers.\nVoorbeeld: Brandgansweg 7, 9431 KT Veendijk"},
    {"institutions", "Ziekenhuizen, klinieken en andere zorginstellingen.\nVoorbeeld: Zorgcentrum Het Wilgenhof"},
    {"dates", "Datums in cijfers of in woorden.\nVoorbeeld: 14 februari 2023 of 14-02-2023"},
    {"ages", "Leeftijden.\nVoorbeeld: 87 jaar oud"},
    {"identifiers", "BSN, patiëntnummers en andere identificatienummers.\nVoorbeeld: patiëntnr. 5830217"},
    {"phone_numbers", "Telefoon- en faxnummers.\nVoorbeeld: 050-5550147"},
    {"email_addresses", "E-mailadressen.\nVoorbeeld: h.kremer@voorbeeld.nl"},
    {"urls", "Webadressen.\nVoorbeeld: www.voorbeeld.nl/afspraak"},
};

// Returned by value although QSettings cannot be copied: the object is made directly in the
// caller's variable. Stores opened at the same time in one process see each other's values, so the
// short-lived stores in the methods below can be mixed freely.
QSettings settings_store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VelmoraQuarn"),
                     QStringLiteral("Nimbrel"));
}

// The same file, whatever the spelling of its path.
QString file_identity(const QString& path) {
    // The canonical path resolves links and dots but is empty for a file that does not exist. The
    // cleaned absolute path then takes its place, so two missing files do not count as the same
    // one through two empty strings. For example, a missing "/a/b/../x.txt" becomes "/a/x.txt".
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Counts the threads begun by start_thread that have not finished. It is atomic because the
// window's thread raises it and the workers lower it, and it lives outside the window because a
// detached worker can outlast the window.
std::atomic<int> g_running_workers{0};

QString from_utf8(const std::string& s) { return QString::fromStdString(s); }

// A muted line (status, counts) that stretches across the window with its
// text at the left, so that a long text never widens the window.
QLabel* make_status_line(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    set_vq_style(label, "VQ.Muted.TLabel");
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A muted line whose text is elided at the right, with the whole text as a
// tooltip.
QLabel* make_elided_status_line(QWidget* parent, const char* name) {
    auto* label = new ElidedLabel(Qt::ElideRight, parent);
    label->setObjectName(QLatin1String(name));
    set_vq_style(label, "VQ.Muted.TLabel");
    return label;
}

QFrame* make_frame(QWidget* parent, std::string_view style = "App.TFrame") {
    auto* f = new QFrame(parent);
    set_vq_style(f, style);
    return f;
}

// Makes a layout without margins or spacing, where Qt would take both from the widget style. The
// distances in the window are therefore the explicit addSpacing and setContentsMargins calls, the
// same on every platform.
template <class Layout>
Layout* bare_layout(QWidget* parent) {
    auto* l = new Layout(parent);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// For the console line of a run: the keys "ages" and "dates" give "{ages, dates}", and an empty
// set gives "{}".
QString disabled_set_text(const GroupSet& keys) {
    std::string out = "{";
    bool first = true;
    for (const auto& k : keys) {
        if (!first) out += ", ";
        out += k;
        first = false;
    }
    return QString::fromStdString(out + "}");
}

// The preview pane: a plain read-only text pane whose natural height is ten
// lines of its font.
class PreviewPane : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // The width is left to the base class. The height adds the widget's own margins and the
    // document's margin on both sides: with a line spacing of 16, margins of 11 above and below
    // and a document margin of 4 it is 160 + 22 + 8 = 190. It is a preferred height; the layout's
    // stretch can still make the pane taller.
    QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        const int h = fontMetrics().lineSpacing() * 10 + m.top() + m.bottom() +
                      static_cast<int>(2 * document()->documentMargin());
        return {QPlainTextEdit::sizeHint().width(), h};
    }
};

}  // namespace

// ----- queue ---------------------------------------------------------------

void UiQueue::put(UiMessage message) {
    // Called from the workers and, when a thread cannot be started, from the window's thread. The
    // lock covers just the move into the list, so a worker does not wait for the handling of
    // earlier messages.
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(message));
}

// Takes the oldest message, or nothing when the queue is empty; it does not wait for one, since a
// wait here would freeze the window. The message is moved out under the lock and handled after the
// lock is released, so a handler that opens a dialog does not block the workers.
std::optional<UiMessage> UiQueue::get_nowait() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (items_.empty()) return std::nullopt;
    UiMessage m = std::move(items_.front());
    items_.pop_front();
    return m;
}

std::size_t UiQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

// ----- dialogs -------------------------------------------------------------

QString PlatformDialogs::open_file(QWidget* parent, const QString& title, const QString& filter,
                                   const QString& start) {
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

QString PlatformDialogs::choose_folder(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start);
}

void PlatformDialogs::show_error(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox::critical(parent, title, message);
}

void PlatformDialogs::show_info(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox::information(parent, title, message);
}

ResultChoice PlatformDialogs::show_result(QWidget* parent, const QString& title,
                                          const QString& message) {
    QMessageBox box(QMessageBox::Information, title, message, QMessageBox::Ok, parent);
    QPushButton* file = box.addButton(QStringLiteral("Open &bestand"), QMessageBox::ActionRole);
    QPushButton* folder = box.addButton(QStringLiteral("Open &map"), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // The box has three buttons, and an outcome other than the two added ones counts as ok, which
    // opens nothing.
    if (box.clickedButton() == file) return ResultChoice::open_file;
    if (box.clickedButton() == folder) return ResultChoice::open_folder;
    return ResultChoice::ok;
}

bool PlatformDialogs::confirm(QWidget* parent, const QString& title, const QString& message,
                              const QString& proceed_text, const QString& back_text) {
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::NoButton, parent);
    QPushButton* proceed = box.addButton(proceed_text, QMessageBox::AcceptRole);
    QPushButton* back = box.addButton(back_text, QMessageBox::RejectRole);
    // Going back is both the default and the Escape button, so that Enter or Escape pressed
    // without reading does not start a run. Going on needs a deliberate choice of the other
    // button, and the result is true for that button alone.
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    box.exec();
    return box.clickedButton() == proceed;
}

void PlatformDialogs::show_about(QWidget* parent, const QString& title, const QString& heading,
                                 const QString& details) {
    // The dialog lives on the stack and owns its child widgets, which are deleted with it when
    // this method returns. The call to exec keeps it alive until it is closed.
    QDialog box(parent);
    box.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&box);
    auto* top = new QLabel(heading, &box);
    // Plain text, so that a "<" or "&" in the heading is shown as it is and not read as markup.
    top->setTextFormat(Qt::PlainText);
    layout->addWidget(top);
    auto* text = new QPlainTextEdit(&box);
    text->setReadOnly(true);
    text->setPlainText(details);
    text->setMinimumSize(560, 320);
    layout->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    // The Close button has the reject role, so pressing it emits rejected and not accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    box.exec();
}

bool PlatformDialogs::open_location(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// ----- helpers -------------------------------------------------------------

Workers default_workers() {
    // Both functions are called on a worker thread and must not touch widgets. The controller is
    // made anew for each run, inside that thread, from the settings the run was given. Another
    // pair of functions can be handed to the App constructor instead.
    return Workers{
        [] { warmup_engine(); },
        [](const Settings& settings, const RunHooks& hooks) {
            return MainController(settings).run(hooks);
        },
    };
}

QString _format_counts_line(const RunStats& stats) {
    // A copy, because the statistics are const and the sort changes the order. With names 3 and
    // dates 2 the details read "dates: 2  |  names: 3", whatever order the run counted them in.
    auto entries = stats.by_type;
    // Byte order of UTF-8 keys is code-point order.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList parts;
    for (const auto& [key, count] : entries)
        parts << QStringLiteral("%1: %2").arg(from_utf8(key)).arg(count);
    const QString summary = QStringLiteral("%1 waarden geanonimiseerd").arg(stats.total());
    const QString details = QStringLiteral("  • ") + parts.join(QStringLiteral("  |  "));
    return summary + QStringLiteral("   —   ") + details;
}

// Brings an exception that was caught on a worker back as text. A null pointer and an exception
// that is not a std::exception both give an empty string, so callers put their own words in front
// of it. The bytes of what() are read as UTF-8.
QString error_text(const std::exception_ptr& err) {
    if (!err) return {};
    try {
        std::rethrow_exception(err);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

QString phase_name(RunPhase phase) {
    // There is no default case, so that a compiler can warn when a phase is added without a name.
    // A value outside the enumeration falls through to the empty string.
    switch (phase) {
        case RunPhase::reading: return QStringLiteral("lezen");
        case RunPhase::engine: return QStringLiteral("engine");
        case RunPhase::name_lists: return QStringLiteral("namenlijsten");
        case RunPhase::writing: return QStringLiteral("schrijven");
    }
    return {};
}

QString about_details() {
    QString notice;
    QFile f(QStringLiteral(":/nimbrel/NOTICE"));
    // The notice is read from the resources built into the program. When it cannot be opened the
    // text ends after its heading, and the dialog still appears.
    if (f.open(QIODevice::ReadOnly)) notice = QString::fromUtf8(f.readAll());
    return QStringLiteral("Licentie: GPL-3.0-or-later (GNU General Public License, versie 3 of later).\n"
                          "Gegevensbronnen van de woordenlijsten:\n\n") +
           notice;
}

int end_program(int exit_code) {
    // Workers are detached and cannot be joined. A normal exit would destroy static objects that a
    // running worker may still be using, so the process then ends at once without running
    // destructors or exit handlers. The C streams are flushed by hand first, because _Exit need
    // not do it. Without workers the code is returned for the usual exit.
    if (App::running_workers() > 0) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(exit_code);
    }
    return exit_code;
}

// ----- file rows -----------------------------------------------------------

struct App::FileRow {
    // Also part of the settings keys: "row_in" is stored as "paths/row_in" and "start/row_in", and
    // row_at compares it with the object names. Renaming a row therefore loses its remembered
    // choice.
    const char* name;  // object name of the row frame; its buttons add "_clear"/"_choose"
    QString chooser_text;  // with "&" before the letter of its Alt key
    QString empty_text;
    std::optional<QString> App::*member;
    QLabel* App::*label;
    void (App::*chooser)();
    bool folder;
    QString title;
    QString tooltip;  // of the chooser button; empty for the two required rows
};

const std::vector<App::FileRow>& App::file_rows() {
    // Built once and then left unchanged, so references and pointers to a row stay valid for the
    // life of the program; the button connections and row_at depend on that. The order is fixed:
    // the choose_ methods refer to rows by position, 0 to 5, and a drop outside the rows goes to
    // row 0. A new row in the middle would shift them.
    static const std::vector<FileRow> rows = {
        {"row_in", QStringLiteral("📁 &Invoerbestand (.txt) te anonimiseren tekst"),
         QStringLiteral("Geen bestand geselecteerd"), &App::input_file, &App::lbl_in,
         &App::choose_input, false, QStringLiteral("Kies invoerbestand (.txt)"), QString()},
        {"row_out", QStringLiteral("📁 &Uitvoermap geanonimiseerde tekst"),
         QStringLiteral("Geen map geselecteerd"), &App::output_dir, &App::lbl_out,
         &App::choose_output, true, QStringLiteral("Kies uitvoermap"), QString()},
        {"row_log", QStringLiteral("📁 Uitvoermap &log-bestand"),
         QStringLiteral("Geen map geselecteerd"), &App::log_dir, &App::lbl_log, &App::choose_log,
         true, QStringLiteral("Kies map voor logbestanden"),
         QStringLiteral("Optioneel. Zonder keuze komt het logbestand in de uitvoermap.")},
        {"row_extra", QStringLiteral("📁 Invoerbestand (.txt) &patiënten"),
         QStringLiteral("Geen patiëntenbestand geselecteerd"), &App::extra_names_path,
         &App::lbl_extra_names, &App::choose_extra_names, false,
         QStringLiteral("Kies patiëntenbestand (.txt)"),
         QStringLiteral("Optioneel. Een lijst met namen van patiënten, één per regel.\n"
                        "Namen die de engine mist, worden <PERSOON_001> enzovoort.")},
        {"row_extra_med", QStringLiteral("📁 Invoerbestand (.txt) &medewerkers"),
         QStringLiteral("Geen medewerkersbestand geselecteerd"),
         &App::extra_medewerkers_names_path, &App::lbl_extra_medewerkers_names,
         &App::choose_extra_medewerkers_names, false,
         QStringLiteral("Kies medewerkersbestand (.txt)"),
         QStringLiteral("Optioneel. Een lijst met namen van medewerkers, één per regel.\n"
                        "Namen die de engine mist, worden <PERSOON_001> enzovoort.")},
        {"row_extra_loc", QStringLiteral("📁 Invoerbestand (.txt) l&ocaties"),
         QStringLiteral("Geen locatiesbestand geselecteerd"), &App::extra_locaties_names_path,
         &App::lbl_extra_locaties_names, &App::choose_extra_locaties_names, false,
         QStringLiteral("Kies locatiesbestand (.txt)"),
         QStringLiteral("Optioneel. Een lijst met plaatsen en afdelingen, één per regel.\n"
                        "Wat de engine mist, wordt <LOCATIE_001> enzovoort.")},
    };
    return rows;
}

// ----- construction --------------------------------------------------------

App::App(std::shared_ptr<DialogProvider> dialogs, Workers workers)
    : dialogs_(dialogs ? std::move(dialogs) : std::make_shared<PlatformDialogs>()),
      workers_(std::move(workers)) {
    setObjectName(QStringLiteral("App"));
    setWindowTitle(QStringLiteral("Velmora Quarn - Nimbrel"));
    resize(1200, 900);
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);

    const QString ico_path = resource_path(QStringLiteral("gui/favicon.ico"));
    const QString png_path = resource_path(QStringLiteral("gui/favicon.png"));

    // Window decorations are optional: a missing or unreadable file is skipped.
    // The icon file carries every size up to 256 px; the picture is added as
    // one more size.
    QIcon icon;
    if (QFileInfo::exists(ico_path)) icon = QIcon(ico_path);
    if (QFileInfo::exists(png_path)) {
        QPixmap picture;
        if (picture.load(png_path)) {
            // The same picture is kept in a member and added to the icon. When load fails, neither
            // is changed and the icon keeps what the icon file gave.
            _icon_img = picture;
            icon.addPixmap(_icon_img);
        }
    }
    if (!icon.isNull()) {
        setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    }

    theme_style = apply_vq_theme(this);
    // The order matters. The layout creates the labels and check boxes that restore_settings fills
    // in, and the minimum size set above is what a remembered window size is held against.
    build_layout(png_path);
    restore_settings();
    setAcceptDrops(true);

    auto* open_input = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open_input, &QShortcut::activated, this, &App::choose_input);
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);

    show();

    QTimer::singleShot(STARTUP_DELAY_MS, this, &App::bring_to_front);
    // The timers started here fire only once control is back in the event loop, so the queue
    // exists before the first poll or the warm-up can use it. It is a shared pointer because each
    // worker holds a copy and may still put a message after the window is gone.
    ui_queue = std::make_shared<UiQueue>();
    QTimer::singleShot(POLL_MS, this, &App::_process_ui_queue);
    progressbar->set_mode(VqProgressBar::Mode::Indeterminate);
    progressbar->start(BUSY_STEP_INITIALIZING_MS);
    set_status(QStringLiteral("Initialiseren (engine)..."));
    // The warm-up starts a moment after the window is shown. Until its message arrives the
    // progress bar keeps moving and the run button stays disabled as build_layout left it.
    QTimer::singleShot(STARTUP_DELAY_MS, this, &App::_start_warmup);
}

App::~App() {
    // The size is also saved in closeEvent; this covers a window that is destroyed without having
    // been closed first.
    settings_store().setValue(QStringLiteral("window/size"), size());
}

void App::closeEvent(QCloseEvent* event) {
    settings_store().setValue(QStringLiteral("window/size"), size());
    QMainWindow::closeEvent(event);
}

void App::build_layout(const QString& png_path) {
    // Everything sits in a scroll area, so that on a small or strongly
    // scaled screen every part of the window can still be reached.
    scroll_area = new QScrollArea(this);
    scroll_area->setObjectName(QStringLiteral("scroll_area"));
    scroll_area->setFrameShape(QFrame::NoFrame);
    // The contents grow along with the window; scroll bars appear when the window is smaller than
    // the contents' minimum size. Without this the contents would keep their own size in a larger
    // window.
    scroll_area->setWidgetResizable(true);
    setCentralWidget(scroll_area);

    auto* main = make_frame(scroll_area);
    main->setObjectName(QStringLiteral("main"));
    scroll_area->setWidget(main);
    auto* v = bare_layout<QVBoxLayout>(main);
    v->setContentsMargins(18, 18, 18, 18);

    v->addWidget(build_header(main, png_path));
    v->addSpacing(14);
    v->addWidget(build_upper(main));

    auto* run_frame = make_frame(main);
    auto* rl = bare_layout<QVBoxLayout>(run_frame);
    btn_run = new QPushButton(RUN_TEXT, run_frame);
    btn_run->setObjectName(QStringLiteral("btn_run"));
    set_vq_style(btn_run, "Primary.TButton");
    connect(btn_run, &QPushButton::clicked, this, &App::run);
    // Enabled by the handler of "warmup_done" when that carries no error, so a run cannot begin on
    // an engine that is not ready.
    btn_run->setEnabled(false);
    rl->addWidget(btn_run);
    v->addSpacing(14);
    v->addWidget(run_frame);
    v->addSpacing(8);

    progressbar = new VqProgressBar(main);
    progressbar->setObjectName(QStringLiteral("progressbar"));
    set_vq_style(progressbar, "VQ.Horizontal.TProgressbar");
    v->addSpacing(6);
    v->addWidget(progressbar);

    progress_label = make_elided_status_line(main, "progress_label");
    v->addSpacing(3);
    v->addWidget(progress_label);
    v->addSpacing(10);

    auto* preview_frame = make_frame(main);
    auto* pl = bare_layout<QVBoxLayout>(preview_frame);
    auto* caption = new QLabel(QStringLiteral("Geanonimiseerde tekst:"), preview_frame);
    set_vq_style(caption, "TLabel");
    pl->addWidget(caption, 0, Qt::AlignLeft);
    pl->addSpacing(6);
    txt_out = new PreviewPane(preview_frame);
    txt_out->setObjectName(QStringLiteral("txt_out"));
    txt_out->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt_out->setWordWrapMode(QTextOption::WordWrap);
    txt_out->setFont(to_qfont(base_font));
    // One-pixel frame: the border colour, navy while the pane has the focus.
    txt_out->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background-color: %1; color: %2; border: 1px solid %3;"
                       " padding: 10px 12px; }"
                       " QPlainTextEdit:focus { border: 1px solid %2; }")
            .arg(QLatin1String(VQ_SURFACE), QLatin1String(VQ_NAVY), QLatin1String(VQ_BORDER)));
    // Setting read-only also resets the interaction flags, to selection by mouse alone. It must
    // come before the call that adds selection by keyboard, or that would be lost again.
    txt_out->setReadOnly(true);
    // Read-only, yet reachable by keyboard for selecting and copying.
    txt_out->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txt_out->setFocusPolicy(Qt::StrongFocus);
    // Drops are refused by the pane and by its viewport, which is the widget actually under the
    // mouse. The drag then reaches the window itself, where a file dropped on the preview becomes
    // the input file.
    txt_out->setAcceptDrops(false);
    txt_out->viewport()->setAcceptDrops(false);
    new ReviewHighlighter(txt_out->document());
    pl->addWidget(txt_out, 1);
    pl->addSpacing(6);
    v->addWidget(preview_frame, 1);

    lbl_stats = make_status_line(main, "lbl_stats");
    // The counts line wraps: on a narrow window every group stays readable.
    lbl_stats->setWordWrap(true);
    // The width is still ignored, so that long counts do not widen the window, while the height
    // follows the number of wrapped lines.
    lbl_stats->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    v->addSpacing(4);
    v->addWidget(lbl_stats);

    // Enter on a focused button presses it, as Space does.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
}

QWidget* App::build_header(QWidget* parent, const QString& png_path) {
    auto* header = make_frame(parent);
    auto* hv = bare_layout<QVBoxLayout>(header);

    auto* logo_row = make_frame(header);
    auto* lr = bare_layout<QHBoxLayout>(logo_row);
    _vq_logo_img.reset();
    if (QFileInfo::exists(png_path)) {
        QPixmap picture;
        // Below 2 pixels in either direction, half the size would be less than one pixel, so such
        // a picture is skipped. The header is then built without a logo, just as when the file is
        // missing.
        if (picture.load(png_path) && picture.width() >= 2 && picture.height() >= 2) {
            // Shown at half size. The whole picture is kept at a device pixel
            // ratio of 2, so that on a screen scaled by 2 every pixel shows.
            picture.setDevicePixelRatio(2.0);
            // At a ratio of 2 a picture of 300 by 80 pixels takes up 150 by 40 units in the
            // layout. The ratio is set before the copy is stored, so the label shows the halved
            // size.
            _vq_logo_img = picture;
            auto* logo = new QLabel(logo_row);
            logo->setObjectName(QStringLiteral("logo"));
            set_vq_style(logo, "TLabel");
            logo->setPixmap(*_vq_logo_img);
            lr->addWidget(logo);
            lr->addSpacing(10);
        }
    }
    auto* title_row = make_frame(logo_row);
    auto* tr = bare_layout<QHBoxLayout>(title_row);
    auto* first = new QLabel(QStringLiteral("Velmora "), title_row);
    set_vq_style(first, "VQ.Title.TLabel");
    auto* second = new QLabel(QStringLiteral("Quarn"), title_row);
    set_vq_style(second, "VQ.TitleOrange.TLabel");
    tr->addWidget(first);
    tr->addWidget(second);
    tr->addStretch(1);
    lr->addWidget(title_row, 1);

    auto* about = new QLabel(
        QStringLiteral("<a href=\"over\" style=\"color: %1;\">Over</a>").arg(QLatin1String(VQ_NAVY)),
        logo_row);
    about->setObjectName(QStringLiteral("about_link"));
    set_vq_style(about, "VQ.Muted.TLabel");
    about->setTextFormat(Qt::RichText);
    about->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    about->setToolTip(QStringLiteral("Versie, licentie en gegevensbronnen"));
    // A QLabel opens links in a browser only when told to. Here the click or key press just emits
    // the signal, so the target "over" is a mere marker and does not have to lead anywhere.
    connect(about, &QLabel::linkActivated, this, [this] { show_about(); });
    lr->addWidget(about, 0, Qt::AlignTop | Qt::AlignRight);
    hv->addWidget(logo_row);

    auto* subtitle = new QLabel(QStringLiteral("Tekst-anonimisatie"), header);
    set_vq_style(subtitle, "VQ.SubTitle.TLabel");
    hv->addSpacing(6);
    hv->addWidget(subtitle, 0, Qt::AlignLeft);

    auto* hint = new QLabel(
        QStringLiteral("Configureer de instellingen en kies een bestand om te anonimiseren."), header);
    set_vq_style(hint, "VQ.Muted.TLabel");
    hv->addSpacing(2);
    hv->addWidget(hint, 0, Qt::AlignLeft);
    return header;
}

QLabel* App::_muted_label(QWidget* parent, const QString& text) {
    // A long path is elided in the middle, so that its file name stays in
    // view; the whole path is the tooltip.
    auto* label = new ElidedLabel(Qt::ElideMiddle, parent);
    label->setText(text);
    set_vq_style(label, "VQ.CardMuted.TLabel");
    return label;
}

QWidget* App::build_upper(QWidget* parent) {
    auto* upper = make_frame(parent);
    auto* grid = bare_layout<QGridLayout>(upper);

    // The two columns share the width 2 : 1, whatever their contents ask
    // for; only their minimum widths bound them (set below, once the
    // contents exist).
    auto* left_col = make_frame(upper);
    auto* right_col = make_frame(upper);
    left_col->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    right_col->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(left_col, 0, 0);
    grid->addWidget(right_col, 0, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);

    // Files card.
    auto* lc = bare_layout<QVBoxLayout>(left_col);
    lc->setContentsMargins(0, 0, 10, 0);
    auto* frm_files = new QGroupBox(QStringLiteral("Bestanden"), left_col);
    frm_files->setObjectName(QStringLiteral("frm_files"));
    set_vq_style(frm_files, "Card.TLabelframe");
    auto* fl = bare_layout<QVBoxLayout>(frm_files);
    fl->setContentsMargins(14, 14, 14, 14);
    for (const FileRow& row : file_rows()) {
        auto* frame = make_frame(frm_files, "Card.TFrame");
        frame->setObjectName(QString::fromLatin1(row.name));
        auto* h = bare_layout<QHBoxLayout>(frame);

        auto* clear = new QPushButton(QStringLiteral("✖"), frame);
        clear->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("_clear"));
        clear->setToolTip(QStringLiteral("Keuze wissen"));
        set_vq_style(clear, "Icon.TButton");
        const auto& icon_style = vq_style("Icon.TButton");
        // Three digits wide plus padding and border on both sides, so the button grows with the
        // font. With digits of 8 pixels, padding 6 and border 1 it is 24 + 14 = 38 pixels.
        clear->setFixedWidth(3 * clear->fontMetrics().horizontalAdvance(QLatin1Char('0')) +
                             2 * (icon_style.pad_x + icon_style.border_width));

        auto* chooser = new QPushButton(row.chooser_text, frame);
        chooser->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("_choose"));
        if (!row.tooltip.isEmpty()) chooser->setToolTip(row.tooltip);
        set_vq_style(chooser, "Secondary.TButton");

        QLabel* label = _muted_label(frame, row.empty_text);
        label->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("_label"));
        // Stores the label in the member the row points to. From here on set_path and _clear_path
        // can reach it through the table, so this must have happened before the settings are
        // restored.
        this->*(row.label) = label;

        h->addWidget(clear);
        h->addSpacing(8);
        h->addWidget(chooser);
        h->addSpacing(10);
        h->addWidget(label, 1);
        h->addSpacing(10);

        // The row is captured by reference, which is valid long after this loop because the rows
        // live in a static table. A table built locally would leave the connection with a dangling
        // reference.
        connect(clear, &QPushButton::clicked, this,
                [this, &row] { _clear_path(row.member, this->*(row.label), row.empty_text); });
        connect(chooser, &QPushButton::clicked, this, row.chooser);

        fl->addSpacing(6);
        fl->addWidget(frame);
        fl->addSpacing(6);
    }
    lc->addWidget(frm_files);
    lc->addSpacing(10);
    lc->addStretch(1);

    // Filter card.
    auto* rc = bare_layout<QVBoxLayout>(right_col);
    rc->setContentsMargins(10, 0, 0, 0);
    auto* frm_filters = new QGroupBox(QStringLiteral("Filter op"), right_col);
    frm_filters->setObjectName(QStringLiteral("frm_filters"));
    set_vq_style(frm_filters, "Card.TLabelframe");
    auto* g = bare_layout<QGridLayout>(frm_filters);
    g->setContentsMargins(14 + 6, 14 + 4, 14 + 6, 14 + 4);
    g->setVerticalSpacing(8);
    filter_vars.clear();
    int i = 0;
    for (const FilterGroup& group : FILTER_GROUPS) {
        auto* box = new QCheckBox(
            QString::fromUtf8(group.label.data(), static_cast<qsizetype>(group.label.size())),
            frm_filters);
        box->setObjectName(QStringLiteral("filter_") +
                           QString::fromLatin1(group.key.data(), static_cast<qsizetype>(group.key.size())));
        for (const FilterHelp& help : FILTER_HELP)
            if (group.key == help.key) box->setToolTip(QString::fromUtf8(help.text));
        set_vq_style(box, "ChromeCheck.TCheckbutton");
        // Ticked before the signal is connected. The other way round, a change here could call
        // save_filters during construction and overwrite the remembered choices before
        // restore_settings has read them.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { save_filters(); });
        g->addWidget(box, i, 0, Qt::AlignLeft);
        // Keeps the key next to its box, in the order of the filter groups. Saving, restoring and
        // starting a run go through this list and do not look boxes up by object name.
        filter_vars.emplace_back(std::string(group.key), box);
        ++i;
    }
    // Spare room stays below and right of the check boxes.
    g->setRowStretch(i, 1);
    g->setColumnStretch(1, 1);
    rc->addWidget(frm_filters, 1);

    // The filter column is at least MIN_FILTER_KOLOM_PX wide, and wider when
    // a font wider than the house font would otherwise cut off a filter
    // label; the files column needs room for its buttons. Above these
    // minimums the ratio holds exactly.
    right_col->setMinimumWidth(std::max(MIN_FILTER_KOLOM_PX, rc->minimumSize().width()));
    // Taken from the layout after the rows have been added, since before that it would cover no
    // more than the margins. The ignored size policy disregards what the contents prefer, so this
    // minimum is what keeps the buttons from being squeezed.
    left_col->setMinimumWidth(lc->minimumSize().width());
    return upper;
}

// ----- remembered choices ----------------------------------------------------

void App::restore_settings() {
    QSettings store = settings_store();
    for (const FileRow& row : file_rows()) {
        const QString path = store.value(QStringLiteral("paths/") + QLatin1String(row.name)).toString();
        // Empty means that the row was never chosen or was cleared; its label then keeps the text
        // from build_upper.
        if (path.isEmpty()) continue;
        // A path that no longer exists, or is no longer of its kind, is dropped.
        const QFileInfo info(path);
        if (row.folder ? info.isDir() : info.isFile()) set_path(row, path);
    }
    // Writes back what was really restored. A dropped path is thereby stored as empty and does not
    // return by itself when a file of that name appears later.
    save_paths();
    const QStringList unticked = store.value(QStringLiteral("filters/unticked")).toStringList();
    for (auto& [key, box] : filter_vars) {
        // Silences the box while it is set, because each toggle would otherwise save the filters
        // again, with part of the boxes not restored yet.
        const QSignalBlocker quiet(box);
        box->setChecked(!unticked.contains(QString::fromStdString(key)));
    }
    // The last size, or the first one; never larger than the screen, so that
    // on a small or scaled screen the whole window is in view.
    const QSize saved = store.value(QStringLiteral("window/size")).toSize();
    // First raised to the minimum, then limited to the screen. A saved size of 300 by 2000 becomes
    // 480 by 2000, and on a screen with 1920 by 1040 available it ends as 480 by 1040. Without a
    // valid saved size the size set in the constructor goes through the same limit.
    QSize size = saved.isValid() ? saved.expandedTo(minimumSize()) : this->size();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
}

void App::save_paths() const {
    QSettings store = settings_store();
    for (const FileRow& row : file_rows()) {
        const auto& member = this->*(row.member);
        // A row without a choice is written as an empty string, which overwrites an older path.
        // Skipping it would let a cleared choice come back at the next start.
        store.setValue(QStringLiteral("paths/") + QLatin1String(row.name), member ? *member : QString());
    }
}

void App::save_filters() const {
    // The unticked keys are stored and not the ticked ones, so that a key the store does not know
    // counts as ticked. A filter added later, or a first start without a store, therefore begins
    // switched on.
    QStringList unticked;
    for (const auto& [key, box] : filter_vars)
        if (!box->isChecked()) unticked << QString::fromStdString(key);
    settings_store().setValue(QStringLiteral("filters/unticked"), unticked);
}

// ----- file choices --------------------------------------------------------

void App::_clear_path(std::optional<QString> App::*attr_name, QLabel* label_widget,
                      const QString& default_text) {
    // Undoes what set_path did to the member, the text, the tooltip and the style. The "start/"
    // setting is left alone, so the chooser still opens at the earlier place.
    this->*attr_name = std::nullopt;
    label_widget->setText(default_text);
    label_widget->setToolTip(QString());
    set_vq_style(label_widget, "VQ.CardMuted.TLabel");
    save_paths();
}

// Changes the choice, its label and the dialog's starting place, but does not save the path
// itself; callers follow it with save_paths. This lets restore_settings set several rows and save
// once.
void App::set_path(const FileRow& row, const QString& path) {
    this->*(row.member) = path;
    QLabel* label = this->*(row.label);
    set_text_with_tooltip(label, path);
    set_vq_style(label, "VQ.Card.TLabel");
    // Where this row's dialog opens next time, also after the row is cleared.
    QSettings store = settings_store();
    store.setValue(QStringLiteral("start/") + QLatin1String(row.name), path);
    store.setValue(QStringLiteral("start/last"), path);
}

void App::choose(const FileRow& row) {
    QSettings store = settings_store();
    // For a file row this is the full path of the earlier file; the dialog then opens in its
    // folder with that file selected.
    QString start = store.value(QStringLiteral("start/") + QLatin1String(row.name)).toString();
    if (start.isEmpty()) {
        // A row never chosen before opens where the last choice of any row was.
        const QFileInfo last(store.value(QStringLiteral("start/last")).toString());
        // A last choice of "/data/in/a.txt" gives "/data/in", while a folder is used as it is. If
        // nothing was ever chosen the start stays empty and the dialog picks its own place.
        if (!last.filePath().isEmpty()) start = last.isDir() ? last.filePath() : last.absolutePath();
    }
    const QString path = row.folder ? dialogs_->choose_folder(this, row.title, start)
                                    : dialogs_->open_file(this, row.title, FILE_FILTER, start);
    if (path.isEmpty()) return;  // cancelled: the earlier choice stays
    set_path(row, path);
    save_paths();
}

// These six are separate methods because the row table and the shortcut need a member function
// without arguments. The numbers are positions in file_rows and must follow its order.
void App::choose_input() { choose(file_rows()[0]); }
void App::choose_output() { choose(file_rows()[1]); }
void App::choose_log() { choose(file_rows()[2]); }
void App::choose_extra_names() { choose(file_rows()[3]); }
void App::choose_extra_medewerkers_names() { choose(file_rows()[4]); }
void App::choose_extra_locaties_names() { choose(file_rows()[5]); }

// ----- drag and drop ---------------------------------------------------------

namespace {

// The one local file or folder that a drag carries, or nothing.
QString dragged_path(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    // Two files at once, or a link to a web page, give an empty path. The drag handlers then leave
    // the event unaccepted, so the mouse pointer shows that a drop is not possible here.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace

const App::FileRow* App::row_at(const QPoint& pos) const {
    // Starts at the innermost widget under the point and climbs to the window, so a drop on a
    // button or label finds the row frame around it. The window itself is not tested. The result
    // points into the static row table and may be kept.
    for (QWidget* w = childAt(pos); w && w != this; w = w->parentWidget())
        for (const FileRow& row : file_rows())
            if (w->objectName() == QLatin1String(row.name)) return &row;
    return nullptr;
}

void App::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted on entering gets no drop event later. The kind of path is not
    // checked yet: a folder above a file row is accepted here and refused at the drop.
    if (!dragged_path(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void App::dragMoveEvent(QDragMoveEvent* event) {
    if (!dragged_path(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

bool App::accept_drop_path(const FileRow& row, const QString& path) {
    // A folder row takes "/data/in" as it is and turns "/data/in/a.txt" into "/data/in". A file
    // row takes files and reports a folder with a message. A path that is neither is refused
    // without a message on a folder row. On refusal the earlier choice stays.
    const QFileInfo info(path);
    QString chosen = path;
    if (row.folder) {
        // A file dropped on a folder row stands for the folder it is in.
        if (info.isFile()) chosen = info.absolutePath();
        else if (!info.isDir()) return false;
    } else if (!info.isFile()) {
        dialogs_->show_error(this, QStringLiteral("Fout"),
                             QStringLiteral("Hier hoort een bestand, geen map:\n") + path);
        return false;
    }
    set_path(row, QDir::toNativeSeparators(chosen));
    save_paths();
    return true;
}

void App::dropEvent(QDropEvent* event) {
    const QString path = dragged_path(event->mimeData());
    if (path.isEmpty()) return;
    // On a row: that row. Anywhere else: the input file.
    const FileRow* row = row_at(event->position().toPoint());
    // The drop is accepted after the choice has been stored; the program the drag came from thus
    // learns whether the path was taken.
    if (accept_drop_path(row ? *row : file_rows()[0], path)) event->acceptProposedAction();
}

void App::bring_to_front() {
    raise();
    // Set on the native window and not on the widget, because changing a widget's window flags
    // hides it and it would have to be shown again. A window handle exists once the window has
    // been shown; without one the step is skipped.
    if (QWindow* w = windowHandle()) w->setFlag(Qt::WindowStaysOnTopHint, true);
    activateWindow();
    // Staying on top lasts briefly, just to come out from behind other windows. The timer is tied
    // to this window, so it does not fire after the window has been destroyed.
    QTimer::singleShot(STAY_ON_TOP_MS, this, [this] {
        if (QWindow* w = windowHandle()) w->setFlag(Qt::WindowStaysOnTopHint, false);
    });
}

void App::show_about() {
    dialogs_->show_about(this, QStringLiteral("Over Nimbrel"),
                         QStringLiteral("Nimbrel %1 \u2014 tekst-anonimisatie van Velmora Quarn")
                             .arg(QStringLiteral(NIMBREL_VERSION)),
                         about_details());
}

// ----- background work -----------------------------------------------------

int App::running_workers() { return g_running_workers.load(); }

void App::start_thread(std::function<void()> body, const char* failure_kind) {
    // Raised before the thread exists, so that there is no moment in which a worker runs
    // uncounted. It is lowered after the body has returned, and so after the worker's last message
    // was queued. The body must catch its own exceptions, as both workers below do: one that left
    // the thread would end the program.
    ++g_running_workers;
    try {
        std::thread([body = std::move(body)] {
            body();
            --g_running_workers;
        }).detach();
    } catch (...) {
        // No thread: report it the way the thread would have reported a failure.
        --g_running_workers;
        // The caller names the kind of message that ends its work, so the normal handler resets
        // the window. A run whose thread could not start arrives as "run_error" and gives the
        // button back; a warm-up arrives as "warmup_done" with an error.
        UiMessage m;
        m.kind = failure_kind;
        m.err = std::current_exception();
        ui_queue->put(std::move(m));
    }
}

bool App::confirm_odd_input() {
    // One file in two roles.
    const std::pair<const std::optional<QString>*, QString> roles[] = {
        {&input_file, QStringLiteral("invoerbestand")},
        {&extra_names_path, QStringLiteral("patiëntenlijst")},
        {&extra_medewerkers_names_path, QStringLiteral("medewerkerslijst")},
        {&extra_locaties_names_path, QStringLiteral("locatielijst")},
    };
    // Compares each pair of roles once, six pairs for four roles. A file chosen as input, patient
    // list and staff list is asked about three times: input with patients, input with staff,
    // patients with staff. The first refusal stops the run, and rows without a choice are skipped.
    for (std::size_t i = 0; i < std::size(roles); ++i) {
        const auto& a = *roles[i].first;
        if (!a || a->isEmpty()) continue;
        for (std::size_t j = i + 1; j < std::size(roles); ++j) {
            const auto& b = *roles[j].first;
            if (!b || b->isEmpty() || file_identity(*a) != file_identity(*b)) continue;
            // The three texts are filled in by one call, which replaces the places in a single
            // pass. A path that itself contains "%2" is therefore shown unchanged.
            const QString message =
                QStringLiteral("Hetzelfde bestand is gekozen als %1 en als %2:\n%3\n\n"
                               "Wilt u toch anonimiseren, of teruggaan om de keuze te wijzigen?")
                    .arg(roles[i].second, roles[j].second, *a);
            if (!dialogs_->confirm(this, QStringLiteral("Let op"), message,
                                   QStringLiteral("&Toch anonimiseren"), QStringLiteral("Te&rug")))
                return false;
        }
    }
    // An empty input gives an empty result.
    const QFileInfo input(*input_file);
    // Reading the chosen input needs no check here, because run has already refused to go on
    // without one. A file that no longer exists is not asked about; the run itself will then
    // report it.
    if (input.isFile() && input.size() == 0) {
        const QString message =
            QStringLiteral("Het invoerbestand is leeg:\n%1\n\nHet resultaat wordt ook leeg. "
                           "Wilt u toch anonimiseren, of teruggaan?")
                .arg(*input_file);
        if (!dialogs_->confirm(this, QStringLiteral("Leeg invoerbestand"), message,
                               QStringLiteral("&Toch anonimiseren"), QStringLiteral("Te&rug")))
            return false;
    }
    return true;
}

void App::run() {
    if (running_) {
        // The same button cancels the run under way; the run ends at its
        // next check and writes nothing.
        if (cancel_) cancel_->store(true);
        btn_run->setEnabled(false);
        set_status(QStringLiteral("Annuleren..."));
        return;
    }
    if (!input_file || input_file->isEmpty() || !output_dir || output_dir->isEmpty()) {
        dialogs_->show_error(this, QStringLiteral("Fout"),
                             QStringLiteral("Selecteer zowel een invoerbestand als een uitvoermap."));
        return;
    }
    if (!confirm_odd_input()) return;

    NameListMap lists;
    const std::pair<const char*, const std::optional<QString>*> list_members[] = {
        {"patient", &extra_names_path},
        {"medewerker", &extra_medewerkers_names_path},
        {"locatie", &extra_locaties_names_path},
    };
    for (const auto& [key, member] : list_members) {
        // Paths go to the engine side as UTF-8 strings. A list without a path is left out
        // entirely, so an entry in the map means that a file was chosen.
        if (*member && !(*member)->isEmpty()) lists.emplace_back(key, (*member)->toStdString());
    }

    GroupSet disabled;
    for (const auto& [key, box] : filter_vars) {
        // The boxes say what to filter, while the settings hold what to leave out; so an unticked
        // box puts its key in the set, and with every box ticked the set is empty.
        if (!box->isChecked()) disabled.insert(key);
    }

    std::cout << "[GUI] Uitgeschakelde groepen: " << disabled_set_text(disabled).toStdString()
              << std::endl;

    // A snapshot of the choices. Rows and filters can still be changed during the run, and that
    // affects the next run but not this one.
    Settings settings;
    settings.input_file = input_file->toStdString();
    settings.output_dir = output_dir->toStdString();
    if (log_dir && !log_dir->isEmpty()) settings.log_dir = log_dir->toStdString();
    settings.extra_names_paths = std::move(lists);
    settings.disabled_groups = std::move(disabled);

    progressbar->set_mode(VqProgressBar::Mode::Indeterminate);
    progressbar->start(BUSY_STEP_RUNNING_MS);
    set_status(BUSY_TEXT);
    // One run at a time: during the run the button cancels it.
    running_ = true;
    // A new flag for each run, so that a cancellation set for an earlier run cannot stop this one.
    // The worker shares ownership, which lets end_run drop the window's share at any time.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    btn_run->setText(CANCEL_TEXT);

    // Started after the state above is set, and with copies instead of a pointer to the window.
    // The thread can outlive the window and would then still have valid settings, queue, function
    // and flag.
    start_thread(
        [settings = std::move(settings), queue = ui_queue, work = workers_.run, cancel = cancel_] {
            _run_worker(settings, queue, work, cancel);
        },
        "run_error");
}

void App::_start_warmup() {
    start_thread([queue = ui_queue, work = workers_.warmup] { _warmup_worker(queue, work); },
                 "warmup_done");
}

// Puts exactly one "warmup_done", with or without an error, because the window waits for it before
// it enables the run button. It uses the queue and not the window, which may be gone by then.
void App::_warmup_worker(const std::shared_ptr<UiQueue>& queue, const std::function<void()>& warmup) {
    UiMessage m;
    m.kind = "warmup_done";
    try {
        warmup();
    } catch (...) {
        m.err = std::current_exception();
    }
    queue->put(std::move(m));
}

void App::_run_worker(const Settings& settings, const std::shared_ptr<UiQueue>& queue,
                      const std::function<RunResult(const Settings&, const RunHooks&)>& run,
                      const std::shared_ptr<std::atomic<bool>>& cancel) {
    RunHooks hooks;
    // A plain pointer, valid during the whole run because the thread's function holds the shared
    // flag until this worker has returned.
    hooks.cancel = cancel.get();
    // Called on the thread that does the work, so it just queues the numbers. Capturing the queue
    // by reference is enough while the hooks are used within the run call below; they must not be
    // kept longer.
    hooks.on_progress = [&queue](RunPhase phase, int percent) {
        UiMessage p;
        p.kind = "run_progress";
        p.phase = phase;
        p.percent = percent;
        queue->put(std::move(p));
    };
    UiMessage m;
    try {
        RunResult result = run(settings, hooks);
        m.kind = "run_success";
        m.out_text = std::move(result.text);
        // The conversion of a long text is done here, on the worker, so that the window does not
        // stall on it. It uses out_text, since result.text was moved away one line earlier.
        m.preview = QString::fromStdString(to_utf8(m.out_text));
        m.out_path = std::move(result.output_path);
        m.log_path = std::move(result.log_path);
        m.stats = std::move(result.stats);
    } catch (const RunCancelled&) {
        // Starts from an empty message, because the exception may come after some fields were
        // filled. The window then gets no half result along with a cancellation; the failure below
        // does the same.
        m = UiMessage{};
        m.kind = "run_cancelled";
    } catch (...) {
        m = UiMessage{};
        m.kind = "run_error";
        m.err = std::current_exception();
    }
    // The one final message of a run, queued after its progress messages. The queue keeps its
    // order, so progress from this run cannot arrive after its end.
    queue->put(std::move(m));
}

void App::show_idle_progress() {
    progressbar->stop();
    progressbar->set_mode(VqProgressBar::Mode::Determinate);
    progressbar->setValue(0);
}

void App::set_status(const QString& text) { set_text_with_tooltip(progress_label, text); }

void App::end_run() {
    // Called for success, cancellation and failure alike, before a dialog is opened. The button is
    // enabled here because a cancellation had disabled it.
    running_ = false;
    cancel_.reset();
    btn_run->setText(RUN_TEXT);
    btn_run->setEnabled(true);
}

void App::fill_preview(const QString& text) {
    // Empties the pane, starts from the beginning of the new text and raises the generation
    // number. If generation 4 still has a timer waiting, that turn finds 5 and returns, so slices
    // of two texts cannot get mixed.
    txt_out->clear();
    fill_text_ = text;
    fill_pos_ = 0;
    fill_step(++fill_generation_);
}

void App::fill_step(quint64 generation) {
    if (generation != fill_generation_) return;  // a newer text took its place
    QElapsedTimer turn;
    turn.start();
    // A cursor of its own, so that text the reader selects while the rest is loading is not
    // disturbed. It is moved to the end again at each turn, where the next slice belongs.
    QTextCursor cursor(txt_out->document());
    cursor.movePosition(QTextCursor::End);
    while (fill_pos_ < fill_text_.size() && turn.elapsed() < FILL_TURN_MS) {
        // A slice holds at most 16384 characters. With a last line break at position 9000 it ends
        // at 9001; with the last one at 5000, before the half of 8192, it is cut at 16384. If that
        // cut would split a pair it moves back by one, so a slice still makes progress.
        qsizetype end = std::min(fill_text_.size(), fill_pos_ + FILL_SLICE);
        if (end < fill_text_.size()) {
            // End a slice after a line break where one is near, and never
            // between the two halves of a surrogate pair.
            const qsizetype nl = fill_text_.lastIndexOf(QLatin1Char('\n'), end - 1);
            if (nl >= fill_pos_ + FILL_SLICE / 2) end = nl + 1;
            else if (fill_text_.at(end).isLowSurrogate()) --end;
        }
        cursor.insertText(fill_text_.mid(fill_pos_, end - fill_pos_));
        fill_pos_ = end;
    }
    if (fill_pos_ < fill_text_.size()) {
        // A timer of zero milliseconds runs after the events that are waiting, so clicks and
        // repaints get their turn between slices. The generation goes along so that an outdated
        // turn can recognise itself.
        QTimer::singleShot(0, this, [this, generation] { fill_step(generation); });
        return;
    }
    // Releases the copy of the text once it is fully shown. The pane then jumps to the top, which
    // is left until the end of the filling.
    fill_text_ = QString();
    txt_out->moveCursor(QTextCursor::Start);
}

void App::_process_ui_queue() {
    while (auto message = ui_queue->get_nowait()) handle(*message);
    // The next poll is planned after the queue is empty and its handlers have returned. A handler
    // can sit in a dialog that runs its own event loop, and with a repeating timer this method
    // could then be entered a second time. Messages that arrive meanwhile wait in the queue.
    QTimer::singleShot(POLL_MS, this, &App::_process_ui_queue);
}

void App::handle(const UiMessage& m) {
    if (m.kind == "warmup_done") {
        show_idle_progress();
        // After a failed warm-up the run button stays disabled; nothing here tries again.
        if (m.err) {
            const QString text = error_text(m.err);
            set_status(QStringLiteral("Initialisatie mislukt: ") + text);
            dialogs_->show_error(this, QStringLiteral("Initialisatie mislukt"),
                                 QStringLiteral("Engine-initialisatie faalde:\n") + text);
        } else {
            set_status(QStringLiteral("Klaar voor gebruik."));
            btn_run->setEnabled(true);
        }
    } else if (m.kind == "run_progress") {
        // Progress that was still in the queue when the user cancelled would replace the text
        // "Annuleren..." and is therefore dropped.
        if (!running_ || (cancel_ && cancel_->load())) return;
        // The phases count from 0 and the steps shown from 1, so a phase with value 1 appears as
        // step 2.
        const int step = static_cast<int>(m.phase) + 1;
        QString text = QStringLiteral("Bezig met anonimiseren: %1 (stap %2 van %3)")
                           .arg(phase_name(m.phase))
                           .arg(step)
                           .arg(RUN_PHASE_COUNT);
        // A negative percentage means that the phase cannot tell how far it is; the bar then moves
        // without a value.
        if (m.percent >= 0) {
            // The work tells how far it is: a real percentage.
            progressbar->stop();
            progressbar->set_mode(VqProgressBar::Mode::Determinate);
            progressbar->setValue(m.percent);
            text += QStringLiteral(", %1%").arg(m.percent);
        } else if (progressbar->mode() != VqProgressBar::Mode::Indeterminate || !progressbar->running()) {
            // Reached when the bar is not already moving this way. Restarting it for each message
            // would make the movement jump.
            progressbar->set_mode(VqProgressBar::Mode::Indeterminate);
            progressbar->start(BUSY_STEP_RUNNING_MS);
        }
        set_status(text + QStringLiteral("..."));
    } else if (m.kind == "run_success") {
        show_idle_progress();
        set_status(QStringLiteral("Klaar."));
        set_text_with_tooltip(lbl_stats, _format_counts_line(m.stats));
        // Comes before the preview and the dialog, because the dialog blocks this method until it
        // is closed. The window is then already out of its running state behind it.
        end_run();
        // A long text goes into the preview in slices, so that the window
        // stays responsive; the rest follows while the dialog is open.
        fill_preview(m.preview.isNull() ? QString::fromStdString(to_utf8(m.out_text)) : m.preview);
        const QString out_path = from_utf8(m.out_path);
        const ResultChoice choice = dialogs_->show_result(
            this, QStringLiteral("Gereed"),
            QStringLiteral("Geanonimiseerd bestand opgeslagen in:\n") + out_path);
        if (choice != ResultChoice::ok) {
            // Opening the file uses its path as it is, and opening the folder uses the part before
            // the file name: "/out/a.txt" gives "/out".
            const QString target =
                choice == ResultChoice::open_file ? out_path : QFileInfo(out_path).absolutePath();
            if (!dialogs_->open_location(target))
                dialogs_->show_error(this, QStringLiteral("Fout"),
                                     QStringLiteral("Kan niet worden geopend:\n") + target);
        }
    } else if (m.kind == "run_cancelled") {
        show_idle_progress();
        set_status(QStringLiteral("Geannuleerd. Er is niets geschreven."));
        // No dialog follows, since the user asked for this outcome; the status line is enough.
        end_run();
    } else if (m.kind == "run_error") {
        show_idle_progress();
        set_status(QStringLiteral("Anonimiseren mislukt."));
        end_run();
        // Shown last, with the button and the progress bar already reset. The error text can be
        // empty, and the fixed first line still says that something failed.
        dialogs_->show_error(this, QStringLiteral("Fout"),
                             QStringLiteral("Er is een fout opgetreden:\n") + error_text(m.err));
    }
    // Any other kind is passed over.
}

}  // namespace nimbrel::gui
