// The main window: file choices, filter check boxes, the run button, the
// progress display, the preview of the anonymized text and the counts line.
//
// The engine's warm-up and every run happen on background threads of their
// own. Those threads touch no widget: each posts exactly one message into
// `ui_queue`, which the window thread drains every 100 ms.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "anonymizer/core.h"
#include "controller/main_controller.h"
#include "gui/progress_bar.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStyle;

namespace nimbrel::gui {

// Minimum width in pixels of the filter column.
inline constexpr int MIN_FILTER_KOLOM_PX = 380;

// A message from a background thread to the window.
struct UiMessage {
    std::string kind;          // "warmup_done", "run_success" or "run_error"
    std::exception_ptr err;    // warmup_done (null on success) and run_error
    Text out_text;             // run_success: the anonymized text
    std::string out_path;      // run_success: the anonymized file
    std::string log_path;      // run_success: the summary log
    RunStats stats;            // run_success: the run's counts
};

// An unbounded first-in-first-out queue, safe for several threads. Putting
// never blocks for long; taking never waits.
class UiQueue {
public:
    void put(UiMessage message);
    // The oldest message, or nothing when the queue is empty.
    std::optional<UiMessage> get_nowait();
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<UiMessage> items_;
};

// The window's dialogs. An empty path means the user cancelled.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // One existing file; `filter` lists the file types ("Name (*.ext);;...").
    virtual QString open_file(QWidget* parent, const QString& title, const QString& filter) = 0;
    virtual QString choose_folder(QWidget* parent, const QString& title) = 0;
    virtual void show_error(QWidget* parent, const QString& title, const QString& message) = 0;
    virtual void show_info(QWidget* parent, const QString& title, const QString& message) = 0;
};

// The platform's standard dialogs, modal to `parent`.
class PlatformDialogs : public DialogProvider {
public:
    QString open_file(QWidget* parent, const QString& title, const QString& filter) override;
    QString choose_folder(QWidget* parent, const QString& title) override;
    void show_error(QWidget* parent, const QString& title, const QString& message) override;
    void show_info(QWidget* parent, const QString& title, const QString& message) override;
};

// What the background threads do: the engine's warm-up and one run. Both
// run on their own thread and report by throwing.
struct Workers {
    std::function<void()> warmup;
    std::function<RunResult(const Settings&)> run;
};

// warmup_engine and a MainController run.
Workers default_workers();

// The counts line of a run: "<total> waarden geanonimiseerd   —     • " and
// the counts by category, sorted by category.
QString _format_counts_line(const RunStats& stats);

// The message text of an error; empty for an error without one.
QString error_text(const std::exception_ptr& err);

class App : public QMainWindow {
    Q_OBJECT
public:
    // Builds and shows the window and arms the start-up timers.
    explicit App(std::shared_ptr<DialogProvider> dialogs = nullptr,
                 Workers workers = default_workers());
    ~App() override;

    // The chosen paths, exactly as the dialogs returned them.
    std::optional<QString> input_file;
    std::optional<QString> output_dir;
    std::optional<QString> log_dir;
    std::optional<QString> extra_names_path;
    std::optional<QString> extra_medewerkers_names_path;
    std::optional<QString> extra_locaties_names_path;

    // The path label of each file row, in the order of the members above.
    QLabel* lbl_in = nullptr;
    QLabel* lbl_out = nullptr;
    QLabel* lbl_log = nullptr;
    QLabel* lbl_extra_names = nullptr;
    QLabel* lbl_extra_medewerkers_names = nullptr;
    QLabel* lbl_extra_locaties_names = nullptr;

    // One check box per filter group, in the order of FILTER_GROUPS; ticked
    // means the group is filtered.
    std::vector<std::pair<std::string, QCheckBox*>> filter_vars;

    QPushButton* btn_run = nullptr;
    VqProgressBar* progressbar = nullptr;
    QLabel* progress_label = nullptr;
    QPlainTextEdit* txt_out = nullptr;
    QLabel* lbl_stats = nullptr;

    std::shared_ptr<UiQueue> ui_queue;
    QStyle* theme_style = nullptr;  // what apply_vq_theme returned
    QPixmap _icon_img;               // null when there is no window picture
    std::optional<QPixmap> _vq_logo_img;

    // Resets a path member and its label to the empty state.
    void _clear_path(std::optional<QString> App::*attr_name, QLabel* label_widget,
                     const QString& default_text);

    void choose_input();
    void choose_output();
    void choose_log();
    void choose_extra_names();
    void choose_extra_medewerkers_names();
    void choose_extra_locaties_names();

    // Raises the window with the focus, on top of others for 200 ms.
    void bring_to_front();

    // The run button's command: checks the choices and starts a run thread.
    void run();

    void _start_warmup();
    // Handles every waiting message, then polls again 100 ms later.
    void _process_ui_queue();

    // The bodies of the background threads; they post one message to `queue`
    // and let no error escape.
    static void _warmup_worker(const std::shared_ptr<UiQueue>& queue,
                               const std::function<void()>& warmup);
    static void _run_worker(const Settings& settings, const std::shared_ptr<UiQueue>& queue,
                            const std::function<RunResult(const Settings&)>& run);

    // Background threads still under way in this process.
    static int running_workers();

private:
    struct FileRow;
    static const std::vector<FileRow>& file_rows();

    void build_layout(const QString& png_path);
    QWidget* build_header(QWidget* parent, const QString& png_path);
    QWidget* build_upper(QWidget* parent);
    QLabel* _muted_label(QWidget* parent, const QString& text);
    void choose(const FileRow& row);
    void start_thread(std::function<void()> body, const char* failure_kind);
    void handle(const UiMessage& message);
    void show_idle_progress();

    std::shared_ptr<DialogProvider> dialogs_;
    Workers workers_;
};

// Called with the event loop's exit code once the window has closed: ends
// the process at once when a background thread is still under way (its work
// is abandoned), otherwise returns the code for a normal exit.
int end_program(int exit_code);

}  // namespace nimbrel::gui
