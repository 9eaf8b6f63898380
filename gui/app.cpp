#include "gui/app.h"

#include <QApplication>
#include <QCheckBox>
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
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

namespace nimbrel::gui {

namespace {

constexpr int POLL_MS = 100;
constexpr int STARTUP_DELAY_MS = 100;
constexpr int STAY_ON_TOP_MS = 200;
constexpr int BUSY_STEP_INITIALIZING_MS = 30;
constexpr int BUSY_STEP_RUNNING_MS = 10;

const QString FILE_FILTER = QStringLiteral("Tekstbestanden (*.txt);;Alle bestanden (*.*)");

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

QFrame* make_frame(QWidget* parent, std::string_view style = "App.TFrame") {
    auto* f = new QFrame(parent);
    set_vq_style(f, style);
    return f;
}

template <class Layout>
Layout* bare_layout(QWidget* parent) {
    auto* l = new Layout(parent);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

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
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(message));
}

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

QString PlatformDialogs::open_file(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString PlatformDialogs::choose_folder(QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title);
}

void PlatformDialogs::show_error(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox::critical(parent, title, message);
}

void PlatformDialogs::show_info(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox::information(parent, title, message);
}

// ----- helpers -------------------------------------------------------------

Workers default_workers() {
    return Workers{
        [] { warmup_engine(); },
        [](const Settings& settings) { return MainController(settings).run(); },
    };
}

QString _format_counts_line(const RunStats& stats) {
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

int end_program(int exit_code) {
    if (App::running_workers() > 0) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(exit_code);
    }
    return exit_code;
}

// ----- file rows -----------------------------------------------------------

struct App::FileRow {
    const char* name;  // object name of the row frame; its buttons add "_clear"/"_choose"
    QString chooser_text;
    QString empty_text;
    std::optional<QString> App::*member;
    QLabel* App::*label;
    void (App::*chooser)();
    bool folder;
    QString title;
};

const std::vector<App::FileRow>& App::file_rows() {
    static const std::vector<FileRow> rows = {
        {"row_in", QStringLiteral("📁 Invoerbestand (.txt) te anonimiseren tekst"),
         QStringLiteral("Geen bestand geselecteerd"), &App::input_file, &App::lbl_in,
         &App::choose_input, false, QStringLiteral("Kies invoerbestand (.txt)")},
        {"row_out", QStringLiteral("📁 Uitvoermap geanonimiseerde tekst"),
         QStringLiteral("Geen map geselecteerd"), &App::output_dir, &App::lbl_out,
         &App::choose_output, true, QStringLiteral("Kies uitvoermap")},
        {"row_log", QStringLiteral("📁 Uitvoermap log-bestand"),
         QStringLiteral("Geen map geselecteerd"), &App::log_dir, &App::lbl_log, &App::choose_log,
         true, QStringLiteral("Kies map voor logbestanden")},
        {"row_extra", QStringLiteral("📁 Invoerbestand (.txt) patiënten"),
         QStringLiteral("Geen patiëntenbestand geselecteerd"), &App::extra_names_path,
         &App::lbl_extra_names, &App::choose_extra_names, false,
         QStringLiteral("Kies patiëntenbestand (.txt)")},
        {"row_extra_med", QStringLiteral("📁 Invoerbestand (.txt) medewerkers"),
         QStringLiteral("Geen medewerkersbestand geselecteerd"),
         &App::extra_medewerkers_names_path, &App::lbl_extra_medewerkers_names,
         &App::choose_extra_medewerkers_names, false,
         QStringLiteral("Kies medewerkersbestand (.txt)")},
        {"row_extra_loc", QStringLiteral("📁 Invoerbestand (.txt) locaties"),
         QStringLiteral("Geen locatiesbestand geselecteerd"), &App::extra_locaties_names_path,
         &App::lbl_extra_locaties_names, &App::choose_extra_locaties_names, false,
         QStringLiteral("Kies locatiesbestand (.txt)")},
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

    const QString ico_path = resource_path(QStringLiteral("gui/favicon.ico"));
    const QString png_path = resource_path(QStringLiteral("gui/favicon.png"));

    // Window decorations are optional: a missing or unreadable file is skipped.
    if (QFileInfo::exists(ico_path)) {
        QIcon icon(ico_path);
        if (!icon.isNull()) setWindowIcon(icon);
    }
    if (QFileInfo::exists(png_path)) {
        QPixmap picture;
        if (picture.load(png_path)) {
            _icon_img = picture;
            setWindowIcon(QIcon(_icon_img));
            QApplication::setWindowIcon(QIcon(_icon_img));
        }
    }

    theme_style = apply_vq_theme(this);
    build_layout(png_path);
    show();

    QTimer::singleShot(STARTUP_DELAY_MS, this, &App::bring_to_front);
    ui_queue = std::make_shared<UiQueue>();
    QTimer::singleShot(POLL_MS, this, &App::_process_ui_queue);
    progressbar->set_mode(VqProgressBar::Mode::Indeterminate);
    progressbar->start(BUSY_STEP_INITIALIZING_MS);
    progress_label->setText(QStringLiteral("Initialiseren (engine)..."));
    QTimer::singleShot(STARTUP_DELAY_MS, this, &App::_start_warmup);
}

App::~App() = default;

void App::build_layout(const QString& png_path) {
    auto* main = make_frame(this);
    main->setObjectName(QStringLiteral("main"));
    setCentralWidget(main);
    auto* v = bare_layout<QVBoxLayout>(main);
    v->setContentsMargins(18, 18, 18, 18);

    v->addWidget(build_header(main, png_path));
    v->addSpacing(14);
    v->addWidget(build_upper(main));

    auto* run_frame = make_frame(main);
    auto* rl = bare_layout<QVBoxLayout>(run_frame);
    btn_run = new QPushButton(QStringLiteral("Anonimiseer bestand"), run_frame);
    btn_run->setObjectName(QStringLiteral("btn_run"));
    set_vq_style(btn_run, "Primary.TButton");
    connect(btn_run, &QPushButton::clicked, this, &App::run);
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

    progress_label = make_status_line(main, "progress_label");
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
    txt_out->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background-color: %1; color: %2; border: 1px solid %3;"
                       " padding: 10px 12px; }")
            .arg(QLatin1String(VQ_SURFACE), QLatin1String(VQ_NAVY), QLatin1String(VQ_BORDER)));
    txt_out->setReadOnly(true);
    pl->addWidget(txt_out, 1);
    pl->addSpacing(6);
    v->addWidget(preview_frame, 1);

    lbl_stats = make_status_line(main, "lbl_stats");
    v->addSpacing(4);
    v->addWidget(lbl_stats);
}

QWidget* App::build_header(QWidget* parent, const QString& png_path) {
    auto* header = make_frame(parent);
    auto* hv = bare_layout<QVBoxLayout>(header);

    auto* logo_row = make_frame(header);
    auto* lr = bare_layout<QHBoxLayout>(logo_row);
    _vq_logo_img.reset();
    if (QFileInfo::exists(png_path)) {
        QImage picture;
        if (picture.load(png_path) && picture.width() >= 2 && picture.height() >= 2) {
            // Every second pixel in both directions: half size.
            _vq_logo_img = QPixmap::fromImage(picture.scaled(
                picture.width() / 2, picture.height() / 2, Qt::IgnoreAspectRatio,
                Qt::FastTransformation));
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
    auto* label = new QLabel(text, parent);
    set_vq_style(label, "VQ.CardMuted.TLabel");
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long path is cut at the right instead of widening the card.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
        set_vq_style(clear, "Icon.TButton");
        const auto& icon_style = vq_style("Icon.TButton");
        clear->setFixedWidth(3 * clear->fontMetrics().horizontalAdvance(QLatin1Char('0')) +
                             2 * (icon_style.pad_x + icon_style.border_width));

        auto* chooser = new QPushButton(row.chooser_text, frame);
        chooser->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("_choose"));
        set_vq_style(chooser, "Secondary.TButton");

        QLabel* label = _muted_label(frame, row.empty_text);
        label->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("_label"));
        this->*(row.label) = label;

        h->addWidget(clear);
        h->addSpacing(8);
        h->addWidget(chooser);
        h->addSpacing(10);
        h->addWidget(label, 1);
        h->addSpacing(10);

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
        set_vq_style(box, "ChromeCheck.TCheckbutton");
        box->setChecked(true);
        g->addWidget(box, i, 0, Qt::AlignLeft);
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
    left_col->setMinimumWidth(lc->minimumSize().width());
    return upper;
}

// ----- file choices --------------------------------------------------------

void App::_clear_path(std::optional<QString> App::*attr_name, QLabel* label_widget,
                      const QString& default_text) {
    this->*attr_name = std::nullopt;
    label_widget->setText(default_text);
    set_vq_style(label_widget, "VQ.CardMuted.TLabel");
}

void App::choose(const FileRow& row) {
    const QString path = row.folder ? dialogs_->choose_folder(this, row.title)
                                    : dialogs_->open_file(this, row.title, FILE_FILTER);
    if (path.isEmpty()) return;  // cancelled: the earlier choice stays
    this->*(row.member) = path;
    QLabel* label = this->*(row.label);
    label->setText(path);
    set_vq_style(label, "VQ.Card.TLabel");
}

void App::choose_input() { choose(file_rows()[0]); }
void App::choose_output() { choose(file_rows()[1]); }
void App::choose_log() { choose(file_rows()[2]); }
void App::choose_extra_names() { choose(file_rows()[3]); }
void App::choose_extra_medewerkers_names() { choose(file_rows()[4]); }
void App::choose_extra_locaties_names() { choose(file_rows()[5]); }

void App::bring_to_front() {
    raise();
    if (QWindow* w = windowHandle()) w->setFlag(Qt::WindowStaysOnTopHint, true);
    activateWindow();
    QTimer::singleShot(STAY_ON_TOP_MS, this, [this] {
        if (QWindow* w = windowHandle()) w->setFlag(Qt::WindowStaysOnTopHint, false);
    });
}

// ----- background work -----------------------------------------------------

int App::running_workers() { return g_running_workers.load(); }

void App::start_thread(std::function<void()> body, const char* failure_kind) {
    ++g_running_workers;
    try {
        std::thread([body = std::move(body)] {
            body();
            --g_running_workers;
        }).detach();
    } catch (...) {
        // No thread: report it the way the thread would have reported a failure.
        --g_running_workers;
        UiMessage m;
        m.kind = failure_kind;
        m.err = std::current_exception();
        ui_queue->put(std::move(m));
    }
}

void App::run() {
    if (!input_file || input_file->isEmpty() || !output_dir || output_dir->isEmpty()) {
        dialogs_->show_error(this, QStringLiteral("Fout"),
                             QStringLiteral("Selecteer zowel een invoerbestand als een uitvoermap."));
        return;
    }

    NameListMap lists;
    const std::pair<const char*, const std::optional<QString>*> list_members[] = {
        {"patient", &extra_names_path},
        {"medewerker", &extra_medewerkers_names_path},
        {"locatie", &extra_locaties_names_path},
    };
    for (const auto& [key, member] : list_members) {
        if (*member && !(*member)->isEmpty()) lists.emplace_back(key, (*member)->toStdString());
    }

    GroupSet disabled;
    for (const auto& [key, box] : filter_vars) {
        if (!box->isChecked()) disabled.insert(key);
    }

    std::cout << "[GUI] Uitgeschakelde groepen: " << disabled_set_text(disabled).toStdString()
              << std::endl;

    Settings settings;
    settings.input_file = input_file->toStdString();
    settings.output_dir = output_dir->toStdString();
    if (log_dir && !log_dir->isEmpty()) settings.log_dir = log_dir->toStdString();
    settings.extra_names_paths = std::move(lists);
    settings.disabled_groups = std::move(disabled);

    progressbar->set_mode(VqProgressBar::Mode::Indeterminate);
    progressbar->start(BUSY_STEP_RUNNING_MS);
    progress_label->setText(QStringLiteral("Bezig met anonimiseren..."));
    // One run at a time: the button comes back with the run's result.
    btn_run->setEnabled(false);

    start_thread(
        [settings = std::move(settings), queue = ui_queue, work = workers_.run] {
            _run_worker(settings, queue, work);
        },
        "run_error");
}

void App::_start_warmup() {
    start_thread([queue = ui_queue, work = workers_.warmup] { _warmup_worker(queue, work); },
                 "warmup_done");
}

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
                      const std::function<RunResult(const Settings&)>& run) {
    UiMessage m;
    try {
        RunResult result = run(settings);
        m.kind = "run_success";
        m.out_text = std::move(result.text);
        m.out_path = std::move(result.output_path);
        m.log_path = std::move(result.log_path);
        m.stats = std::move(result.stats);
    } catch (...) {
        m = UiMessage{};
        m.kind = "run_error";
        m.err = std::current_exception();
    }
    queue->put(std::move(m));
}

void App::show_idle_progress() {
    progressbar->stop();
    progressbar->set_mode(VqProgressBar::Mode::Determinate);
    progressbar->setValue(0);
}

void App::_process_ui_queue() {
    while (auto message = ui_queue->get_nowait()) handle(*message);
    QTimer::singleShot(POLL_MS, this, &App::_process_ui_queue);
}

void App::handle(const UiMessage& m) {
    if (m.kind == "warmup_done") {
        show_idle_progress();
        if (m.err) {
            const QString text = error_text(m.err);
            progress_label->setText(QStringLiteral("Initialisatie mislukt: ") + text);
            dialogs_->show_error(this, QStringLiteral("Initialisatie mislukt"),
                                 QStringLiteral("Engine-initialisatie faalde:\n") + text);
        } else {
            progress_label->setText(QStringLiteral("Klaar voor gebruik."));
            btn_run->setEnabled(true);
        }
    } else if (m.kind == "run_success") {
        show_idle_progress();
        progress_label->setText(QStringLiteral("Klaar."));
        txt_out->setReadOnly(false);
        txt_out->clear();
        txt_out->insertPlainText(QString::fromStdString(to_utf8(m.out_text)));
        txt_out->setReadOnly(true);
        lbl_stats->setText(_format_counts_line(m.stats));
        btn_run->setEnabled(true);
        dialogs_->show_info(this, QStringLiteral("Gereed"),
                            QStringLiteral("Geanonimiseerd bestand opgeslagen in:\n") +
                                from_utf8(m.out_path));
    } else if (m.kind == "run_error") {
        show_idle_progress();
        progress_label->setText(QStringLiteral("Anonimiseren mislukt."));
        btn_run->setEnabled(true);
        dialogs_->show_error(this, QStringLiteral("Fout"),
                             QStringLiteral("Er is een fout opgetreden:\n") + error_text(m.err));
    }
    // Any other kind is passed over.
}

}  // namespace nimbrel::gui
