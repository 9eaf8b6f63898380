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
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QScrollArea;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStyle;

namespace nimbrel::gui {

// Minimum width in pixels of the filter column.
inline constexpr int MIN_FILTER_KOLOM_PX = 380;

// A message from a background thread to the window.
struct UiMessage {
    // "warmup_done", "run_progress", "run_success", "run_error" or
    // "run_cancelled"
    std::string kind;
    std::exception_ptr err;    // warmup_done (null on success) and run_error
    Text out_text;             // run_success: the anonymized text
    QString preview;           // run_success: the same, made on the run thread
                               // for the preview (null: made from out_text)
    std::string out_path;      // run_success: the anonymized file
    std::string log_path;      // run_success: the summary log
    RunStats stats;            // run_success: the run's counts
    RunPhase phase = RunPhase::reading;  // run_progress: the phase begun
    int percent = -1;                    // run_progress: share done, -1 unknown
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

// What the user chose in the result dialog.
enum class ResultChoice { ok, open_file, open_folder };

// The window's dialogs and the desktop's file opener. An empty path means
// the user cancelled.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // One existing file; `filter` lists the file types ("Name (*.ext);;...");
    // `start` is the folder or file where the dialog opens (empty: its default).
    virtual QString open_file(QWidget* parent, const QString& title, const QString& filter,
                              const QString& start) = 0;
    virtual QString choose_folder(QWidget* parent, const QString& title, const QString& start) = 0;
    virtual void show_error(QWidget* parent, const QString& title, const QString& message) = 0;
    virtual void show_info(QWidget* parent, const QString& title, const QString& message) = 0;
    // The result of a run, with "Open bestand" and "Open map" beside OK.
    virtual ResultChoice show_result(QWidget* parent, const QString& title, const QString& message) = 0;
    // A warning that offers to go on anyway; true when the user goes on.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& message,
                         const QString& proceed_text, const QString& back_text) = 0;
    virtual void show_about(QWidget* parent, const QString& title, const QString& heading,
                            const QString& details) = 0;
    // Opens a file or folder in the desktop's program for it; false when
    // that failed.
    virtual bool open_location(const QString& path) = 0;
};

// The platform's standard dialogs, modal to `parent`.
class PlatformDialogs : public DialogProvider {
public:
    QString open_file(QWidget* parent, const QString& title, const QString& filter,
                      const QString& start) override;
    QString choose_folder(QWidget* parent, const QString& title, const QString& start) override;
    void show_error(QWidget* parent, const QString& title, const QString& message) override;
    void show_info(QWidget* parent, const QString& title, const QString& message) override;
    ResultChoice show_result(QWidget* parent, const QString& title, const QString& message) override;
    bool confirm(QWidget* parent, const QString& title, const QString& message,
                 const QString& proceed_text, const QString& back_text) override;
    void show_about(QWidget* parent, const QString& title, const QString& heading,
                    const QString& details) override;
    bool open_location(const QString& path) override;
};

// What the background threads do: the engine's warm-up and one run. Both
// run on their own thread and report by throwing; a run reports its phases
// through the hooks and stops with RunCancelled when asked to.
struct Workers {
    std::function<void()> warmup;
    std::function<RunResult(const Settings&, const RunHooks&)> run;
};

// warmup_engine and a MainController run.
Workers default_workers();

// The counts line of a run: "<total> waarden geanonimiseerd   —     • " and
// the counts by category, sorted by category.
QString _format_counts_line(const RunStats& stats);

// The message text of an error; empty for an error without one.
QString error_text(const std::exception_ptr& err);

// The Dutch name of a run phase as the status line shows it.
QString phase_name(RunPhase phase);

// The text of the "Over" box below its heading: licence and data sources.
QString about_details();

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
    QScrollArea* scroll_area = nullptr;  // holds everything, for small screens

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

    // The run button's command: checks the choices and starts a run thread;
    // during a run the same button cancels it.
    void run();
    bool is_running() const { return running_; }

    // Opens the "Over" box.
    void show_about();

    void _start_warmup();
    // Handles every waiting message, then polls again 100 ms later.
    void _process_ui_queue();

    // The bodies of the background threads; they post one message to `queue`
    // and let no error escape.
    static void _warmup_worker(const std::shared_ptr<UiQueue>& queue,
                               const std::function<void()>& warmup);
    static void _run_worker(const Settings& settings, const std::shared_ptr<UiQueue>& queue,
                            const std::function<RunResult(const Settings&, const RunHooks&)>& run,
                            const std::shared_ptr<std::atomic<bool>>& cancel = nullptr);

    // Background threads still under way in this process.
    static int running_workers();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct FileRow;
    static const std::vector<FileRow>& file_rows();

    void build_layout(const QString& png_path);
    QWidget* build_header(QWidget* parent, const QString& png_path);
    QWidget* build_upper(QWidget* parent);
    QLabel* _muted_label(QWidget* parent, const QString& text);
    void choose(const FileRow& row);
    void set_path(const FileRow& row, const QString& path);
    bool accept_drop_path(const FileRow& row, const QString& path);
    const FileRow* row_at(const QPoint& pos) const;
    bool confirm_odd_input();
    void restore_settings();
    void save_paths() const;
    void save_filters() const;
    void set_status(const QString& text);
    void end_run();
    void fill_preview(const QString& text);
    void fill_step(quint64 generation);
    void start_thread(std::function<void()> body, const char* failure_kind);
    void handle(const UiMessage& message);
    void show_idle_progress();

    std::shared_ptr<DialogProvider> dialogs_;
    Workers workers_;
    bool running_ = false;
    std::shared_ptr<std::atomic<bool>> cancel_;
    // The preview's filling: the text still to go in, in slices between
    // which the window handles its events.
    QString fill_text_;
    qsizetype fill_pos_ = 0;
    quint64 fill_generation_ = 0;
};

// Called with the event loop's exit code once the window has closed: ends
// the process at once when a background thread is still under way (its work
// is abandoned), otherwise returns the code for a normal exit.
int end_program(int exit_code);

}  // namespace nimbrel::gui
