// Tests of the main window on the offscreen platform: its first state, the
// file choices, what a click on the run button hands to a run, the handling
// of the three queue messages, and one run through the real controller.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <deque>
#include <future>
#include <mutex>
#include <unistd.h>

#include "anonymizer/core.h"
#include "anonymizer/enums.h"
#include "base/error.h"
#include "gui/app.h"
#include "gui/gui.h"
#include "gui/widgets.h"

using namespace nimbrel;
using namespace nimbrel::gui;

// Teaches Qt's variant type to hold such a function, which the "warmup" column of
// warmup_done_data() needs for addColumn and QFETCH. The macro has to stand outside every
// namespace and ahead of the first use of the type as test data.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

const QString FILE_FILTER = QStringLiteral("Tekstbestanden (*.txt);;Alle bestanden (*.*)");

// Answers the window's dialogs from a list and records every call.
class FakeDialogs : public DialogProvider {
public:
    // Calls are built from brace lists of three or four values in this order. A box has no start
    // folder, so its list stops after the third value and `start` keeps its empty default; a new
    // field belongs at the end, with a default, or the existing lists shift.
    struct Call {
        QString kind;   // "file", "folder", "error", "info", "result", "confirm", "about", "open"
        QString title;
        QString detail; // the filter of a file dialog, the message of a box, the opened path
        QString start = {};  // where a file or folder dialog opens
    };

    // Returns at once instead of waiting for a user, so a click on a chooser has finished its
    // whole work when click() returns. The tests lean on this and check the row straight after
    // choose().
    QString open_file(QWidget*, const QString& title, const QString& filter,
                      const QString& start) override {
        record({"file", title, filter, start});
        return next_answer();
    }
    QString choose_folder(QWidget*, const QString& title, const QString& start) override {
        record({"folder", title, {}, start});
        return next_answer();
    }
    void show_error(QWidget*, const QString& title, const QString& message) override {
        record({"error", title, message});
    }
    void show_info(QWidget*, const QString& title, const QString& message) override {
        record({"info", title, message});
    }
    ResultChoice show_result(QWidget*, const QString& title, const QString& message) override {
        record({"result", title, message});
        return result_answer;
    }
    // The last two strings are dropped and not recorded, so a test can check the title and message
    // of a question but not those two texts.
    bool confirm(QWidget*, const QString& title, const QString& message, const QString&,
                 const QString&) override {
        record({"confirm", title, message});
        return confirm_answer;
    }
    // Heading and details are joined into one string, so that about_box() can look for all its
    // expected parts in `detail`.
    void show_about(QWidget*, const QString& title, const QString& heading,
                    const QString& details) override {
        record({"about", title, heading + QLatin1Char('\n') + details});
    }
    // The path is recorded before the answer is given, so a refused opening still leaves an "open"
    // call. With open_ok false the window is expected to follow it with an "error" call.
    bool open_location(const QString& path) override {
        record({"open", {}, path});
        return open_ok;
    }

    ResultChoice result_answer = ResultChoice::ok;
    bool confirm_answer = true;
    bool open_ok = true;
    // Used up from the front, one answer for each file or folder dialog. An answer left over from
    // one step would go to the next dialog, so a test adds exactly one for each click, as choose()
    // does.
    std::deque<QString> answers;
    std::vector<Call> calls;
    // Runs inside the dialog call, after it was recorded and before the dialog returns. For the
    // window the dialog is then still open, which lets two_messages_in_one_pass() read the status
    // label at that moment.
    std::function<void(const Call&)> on_call;

private:
    void record(const Call& c) {
        calls.push_back(c);
        if (on_call) on_call(c);
    }
    // With no answers left this gives a null string, the same as a user who cancels. The keyboard
    // test relies on it: it opens the choosers without queueing answers, and no row gets a choice.
    QString next_answer() {
        if (answers.empty()) return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

// What the fake run saw, filled on the run thread.
struct RunProbe {
    // Guards the other fields, since the test writes and reads them on its own thread while the
    // fake run uses them on the run thread. It must not be held while waiting for `release`, or
    // seen() would block the test that has to open the gate.
    std::mutex mutex;
    // Empty until a fake run has started, so besides the settings themselves it tells a test
    // whether a run took place at all.
    std::optional<Settings> settings;
    std::shared_future<void> release;  // the run waits for it when valid
    RunResult result;
    std::exception_ptr fail;

    // Hands out a copy made under the lock. The caller can look at it at leisure and poll this
    // method with QTRY_VERIFY while the run thread is writing.
    std::optional<Settings> seen() {
        std::lock_guard<std::mutex> lock(mutex);
        return settings;
    }
};

// An engine that replaces "Jansen" by "[NAAM]" unless names are disabled.
class FakeEngine : public DeidEngine {
public:
    DeidentifyResult deidentify(const Text& text, const std::optional<GroupSet>&,
                                const std::optional<GroupSet>& disabled) const override {
        DeidentifyResult r;
        r.deidentified_text = text;
        // The list of annotations exists even when nothing is found, so a caller sees "no
        // replacements" and not "no list". With the group "names" disabled the text comes back
        // unchanged together with that empty list.
        r.annotations.emplace();
        if (disabled && disabled->count("names")) return r;
        const Text needle = U"Jansen";
        // Searches from the start again after each replacement; this ends because "[NAAM]" does
        // not contain the needle. Both are six characters long, so the recorded positions fit the
        // text before and after. For "Mevrouw Jansen belde.\nJansen komt morgen." they are 8 to 14
        // and 22 to 28.
        for (std::size_t pos; (pos = r.deidentified_text.find(needle)) != Text::npos;) {
            r.deidentified_text.replace(pos, needle.size(), U"[NAAM]");
            r.annotations->push_back({pos, pos + needle.size(), needle, "persoon", "names"});
        }
        return r;
    }
};

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Ends the whole test program on failure, a short write included. A QVERIFY here would only
    // leave this helper, and the test would go on with a missing or cut file and fail somewhere
    // less clear.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write a fixture");
}

// Drops `paths` at `pos` of `target` (in its coordinates) the way the
// platform delivers a drag: enter, move, drop. True when the drop was taken.
bool drop(QWidget* target, QPoint pos, const QStringList& paths) {
    // Lives on the stack, which is enough because sendEvent() returns only after the target has
    // handled the event. Both events point to this one object, so it must outlive them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A target that refuses the enter event gets no drop, as in a real drag. A refusal at either
    // stage gives false, so callers cannot tell the two apart.
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// Reads the colour from the palette and not from the screen, so smoothed letter edges cannot
// disturb the comparison. The role is asked of the widget, because it can differ from the default
// text role.
QColor fg(const QWidget* w) { return w->palette().color(w->foregroundRole()); }

// Draws the widget into an image, so it works without a visible window. The point is given in
// widget coordinates, which match the image's pixels only at a device pixel ratio of 1.
QColor pixel(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

QString read_text(const QString& path) {
    QFile f(path);
    // The marker text makes the caller's QCOMPARE fail with a readable reason, where an empty
    // string could pass for an empty file.
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
    return QString::fromUtf8(f.readAll());
}

// Builds a message as a worker would put it in the queue. A null `err` stands for success, so
// message("run_success") is complete for a run with empty text and no counts; tests fill in the
// other fields themselves.
UiMessage message(const std::string& kind, std::exception_ptr err = nullptr) {
    UiMessage m;
    m.kind = kind;
    m.err = err;
    return m;
}

// The exception keeps the static type E, so whoever rethrows it can catch it as that type. A local
// variable called `error` hides this helper; a test with such a variable calls
// std::make_exception_ptr itself.
template <class E>
std::exception_ptr error(E e) {
    return std::make_exception_ptr(e);
}

// Captures what the process writes to standard output meanwhile.
class StdoutCapture {
public:
    // The flush comes first, or text still buffered from before would land in the temporary file.
    // A copy of the real descriptor is then kept in saved_, and standard output is pointed at the
    // file. This works on descriptors, so it catches output whichever library call wrote it.
    StdoutCapture() : file_(std::tmpfile()) {
        std::fflush(stdout);
        saved_ = dup(fileno(stdout));
        dup2(fileno(file_), fileno(stdout));
    }
    ~StdoutCapture() { restore(); }
    // Ends the capture: output is put back first, and the flush in that step also brings the last
    // buffered text into the file. The rewind is needed because the file and the redirected
    // descriptor share one position, which stands at the end after writing.
    QString text() {
        restore();
        std::rewind(file_);
        QByteArray all;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) all.append(buf, n);
        return QString::fromUtf8(all);
    }

private:
    void restore() {
        // Makes the second call do nothing, so the destructor can follow text() without closing a
        // descriptor twice. A test that leaves early, before text(), still gets its standard
        // output back through the destructor.
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, fileno(stdout));
        close(saved_);
        saved_ = -1;
    }
    FILE* file_;
    int saved_ = -1;
};

// What the tests expect of one file row. The pointers to members let a loop reach the stored
// choice and the label of each row with app.*row.member and app.*row.label, without a branch per
// row.
struct RowInfo {
    const char* name;
    // Has no value while nothing is chosen; that state is distinct from an empty path.
    std::optional<QString> App::*member;
    QLabel* App::*label;
    QString chooser_text;
    QString empty_text;
    QString dialog_kind;
    QString title;
};

const std::vector<RowInfo>& rows() {
    // Built once and then kept, so the references and the `name` pointers taken from it stay valid
    // for the whole program. The "&" in a chooser text marks its Alt key: "&Uitvoermap" answers to
    // Alt+U, which the keyboard test presses.
    static const std::vector<RowInfo> r = {
        {"row_in", &App::input_file, &App::lbl_in,
         QStringLiteral("\U0001F4C1 &Invoerbestand (.txt) te anonimiseren tekst"),
         QStringLiteral("Geen bestand geselecteerd"), "file", QStringLiteral("Kies invoerbestand (.txt)")},
        {"row_out", &App::output_dir, &App::lbl_out,
         QStringLiteral("\U0001F4C1 &Uitvoermap geanonimiseerde tekst"),
         QStringLiteral("Geen map geselecteerd"), "folder", QStringLiteral("Kies uitvoermap")},
        {"row_log", &App::log_dir, &App::lbl_log, QStringLiteral("\U0001F4C1 Uitvoermap &log-bestand"),
         QStringLiteral("Geen map geselecteerd"), "folder", QStringLiteral("Kies map voor logbestanden")},
        {"row_extra", &App::extra_names_path, &App::lbl_extra_names,
         QStringLiteral("\U0001F4C1 Invoerbestand (.txt) &pati\u00EBnten"),
         QStringLiteral("Geen pati\u00EBntenbestand geselecteerd"), "file",
         QStringLiteral("Kies pati\u00EBntenbestand (.txt)")},
        {"row_extra_med", &App::extra_medewerkers_names_path, &App::lbl_extra_medewerkers_names,
         QStringLiteral("\U0001F4C1 Invoerbestand (.txt) &medewerkers"),
         QStringLiteral("Geen medewerkersbestand geselecteerd"), "file",
         QStringLiteral("Kies medewerkersbestand (.txt)")},
        {"row_extra_loc", &App::extra_locaties_names_path, &App::lbl_extra_locaties_names,
         QStringLiteral("\U0001F4C1 Invoerbestand (.txt) l&ocaties"),
         QStringLiteral("Geen locatiesbestand geselecteerd"), "file",
         QStringLiteral("Kies locatiesbestand (.txt)")},
    };
    return r;
}

QSettings remembered() {
    // A QSettings object cannot be copied; returning it works because the value is built directly
    // in the caller's place. The user-scope path was moved to a temporary folder in
    // initTestCase(), so the clear() in init() does not touch the settings of the person running
    // the tests.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VelmoraQuarn"),
                     QStringLiteral("Nimbrel"));
}

QPushButton* button(App& app, const char* row, const char* which) {
    // Finds a button by its object name, the row's name joined to "choose" or "clear", such as
    // "row_in_clear". Renaming a button in the window breaks this lookup, and qFatal then names
    // the one that was sought.
    auto* b = app.findChild<QPushButton*>(QString::fromLatin1(row) + QLatin1Char('_') +
                                          QString::fromLatin1(which));
    if (!b) qFatal("no button %s_%s", row, which);
    return b;
}

}  // namespace

// Each test gets new dialogs, a new probe, cleared settings and at most one window held at a time,
// through init() and cleanup(). The temporary folders, the environment and the working directory
// are shared by the whole class, so a test that changes one of them affects those after it unless
// init() sets it back.
class AppTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir appdata_;
    QTemporaryDir empty_cwd_;  // a working directory without a "gui" folder
    QTemporaryDir config_;     // the remembered choices
    std::shared_ptr<FakeDialogs> dialogs_;
    std::shared_ptr<RunProbe> probe_;
    // Held only between hold_run() and release_run(); null means that no run is being kept
    // waiting.
    std::shared_ptr<std::promise<void>> gate_;
    // Declared last, so it is destroyed first, while the dialogs, the probe and the temporary
    // folders still exist.
    std::unique_ptr<App> app_;

    Workers fake_workers() {
        // The run gets its own share of the probe. init() puts a new one in probe_ for the next
        // test, and a run thread that is late still writes to the one it started with.
        auto probe = probe_;
        return Workers{
            [] {},
            [probe](const Settings& s, const RunHooks& hooks) {
                std::shared_future<void> release;
                {
                    // The lock covers only this block and is gone before the wait below. The
                    // settings are stored before the wait too, so a test can inspect them while
                    // the run is still held.
                    std::lock_guard<std::mutex> lock(probe->mutex);
                    probe->settings = s;
                    release = probe->release;
                }
                // Announces reading and engine, then stops at the gate, so a held run stays
                // visible at step 2. Once let go it reports 40 percent of the name lists and ends
                // right away, too quickly for a test to count on seeing that percentage.
                hooks.enter(RunPhase::reading);
                hooks.enter(RunPhase::engine);
                if (release.valid()) release.wait();
                hooks.enter(RunPhase::name_lists, 40);
                std::lock_guard<std::mutex> lock(probe->mutex);
                if (probe->fail) std::rethrow_exception(probe->fail);
                return probe->result;
            },
        };
    }

    App& make_app(std::optional<Workers> workers = std::nullopt) {
        // The new window is built before the old one is destroyed. A test that wants one session
        // to end before the next begins has to reset app_ first.
        app_ = std::make_unique<App>(dialogs_, workers ? *workers : fake_workers());
        return *app_;
    }

    App& ready_app() {
        App& app = make_app();
        // QTRY_COMPARE returns without a value on failure, which does not compile in a function
        // that returns a reference; the lambda takes that return. A failure is still recorded, but
        // the calling test goes on with a window that is not ready.
        [&] { QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar voor gebruik.")); }();
        return app;
    }

    // Holds the next fake run until release_run().
    void hold_run() {
        // Call this before the click, since the fake run copies the future when it starts. Each
        // held run needs a new gate: an opened one stays open, so later runs pass it without
        // waiting.
        gate_ = std::make_shared<std::promise<void>>();
        std::lock_guard<std::mutex> lock(probe_->mutex);
        probe_->release = gate_->get_future().share();
    }
    void release_run() {
        // Without a gate this does nothing, which lets cleanup() call it after every test. The
        // reset keeps set_value() from being called twice on the same promise, which would throw.
        if (gate_) gate_->set_value();
        gate_.reset();
    }

    void choose(App& app, const char* row, const QString& answer) {
        // The answer goes in before the click, because the dialog is asked during click(). A null
        // `answer` plays a user who cancels the dialog.
        dialogs_->answers.push_back(answer);
        button(app, row, "choose")->click();
    }

private slots:
    void initTestCase() {
        QVERIFY(appdata_.isValid());
        QVERIFY(config_.isValid());
        // Applies only to QSettings objects made afterwards, so it has to come before the first
        // window and the first call of remembered().
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
        qputenv("LOCALAPPDATA", appdata_.path().toLocal8Bit());
        QVERIFY(QDir::setCurrent(empty_cwd_.path()));
    }

    void init() {
        // Repeated for each test, because pictures_come_from_the_working_directory() moves into a
        // temporary folder that is deleted when it ends.
        QDir::setCurrent(empty_cwd_.path());
        dialogs_ = std::make_shared<FakeDialogs>();
        probe_ = std::make_shared<RunProbe>();
        remembered().clear();  // each test starts as a first session
    }

    void cleanup() {
        // The gate opens first: after a failed check a run may still be waiting at it and could
        // never end. The engine factory is taken away last, once the window that could use it is
        // gone.
        release_run();
        app_.reset();
        set_engine_factory_for_testing(nullptr);
        reset_engine_for_testing();
    }

    // The first checks run before the event loop gets a turn, so they see the window as the
    // constructor left it, with the warm-up not yet reported. Waiting anywhere above the last
    // block would let the label and the bar move on.
    void first_state() {
        App& app = make_app();
        QCOMPARE(app.windowTitle(), QStringLiteral("Velmora Quarn - Nimbrel"));
        // 1200 x 900, or the screen's room where that is smaller.
        QCOMPARE(app.size(), QSize(1200, 900).boundedTo(app.screen()->availableSize()));
        QVERIFY(!app.btn_run->isEnabled());
        QCOMPARE(app.btn_run->text(), QStringLiteral("&Anonimiseer bestand"));
        QCOMPARE(app.progressbar->mode(), VqProgressBar::Mode::Indeterminate);
        QVERIFY(app.progressbar->running());
        QCOMPARE(app.progressbar->interval(), 30);
        QCOMPARE(app.progress_label->text(), QStringLiteral("Initialiseren (engine)..."));
        QVERIFY(app.txt_out->isReadOnly());
        QCOMPARE(app.txt_out->toPlainText(), QString());
        QCOMPARE(app.lbl_stats->text(), QString());

        // The order counts as well as the contents: box i has to belong to group i. The sizes are
        // compared first, so the index in the loop stays within both lists.
        QCOMPARE(app.filter_vars.size(), FILTER_GROUPS.size());
        for (std::size_t i = 0; i < FILTER_GROUPS.size(); ++i) {
            const auto& [key, box] = app.filter_vars[i];
            QCOMPARE(key, std::string(FILTER_GROUPS[i].key));
            QCOMPARE(box->text().toStdString(), std::string(FILTER_GROUPS[i].label));
            QVERIFY(box->isChecked());
        }

        for (const RowInfo& row : rows()) {
            QVERIFY(!(app.*row.member).has_value());
            QLabel* label = app.*row.label;
            QCOMPARE(label->text(), row.empty_text);
            QCOMPARE(vq_style_of(label), QStringLiteral("VQ.CardMuted.TLabel"));
            QCOMPARE(button(app, row.name, "choose")->text(), row.chooser_text);
            QCOMPARE(button(app, row.name, "clear")->text(), QStringLiteral("\u2716"));
        }

        // Started where there is no "gui" folder: no pictures, no logo.
        QVERIFY(app._icon_img.isNull());
        QVERIFY(!app._vq_logo_img.has_value());
        QVERIFY(!app.findChild<QLabel*>(QStringLiteral("logo")));

        // The start-up timers: to the front, first poll, warm-up.
        QTRY_VERIFY(app.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        // The hint was seen on in the check above and now has to go off again, so the window comes
        // to the front at start but does not stay above other programs.
        QTRY_VERIFY(!app.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar voor gebruik."));
    }

    void pictures_come_from_the_working_directory() {
        QTemporaryDir cwd;
        QVERIFY(QDir(cwd.path()).mkpath(QStringLiteral("gui")));
        for (const char* name : {"favicon.png", "favicon.ico"}) {
            QVERIFY(QFile::copy(QStringLiteral(NIMBREL_SOURCE_DIR "/gui/") + QLatin1String(name),
                                cwd.filePath(QStringLiteral("gui/")) + QLatin1String(name)));
        }
        // Has to precede make_app(), as the window looks for its pictures relative to the folder
        // that is current while it is built.
        QVERIFY(QDir::setCurrent(cwd.path()));
        QCOMPARE(resource_path(QStringLiteral("gui/favicon.png")),
                 QDir::toNativeSeparators(cwd.filePath(QStringLiteral("gui/favicon.png"))));

        App& app = make_app();
        QCOMPARE(app._icon_img.size(), QSize(64, 64));
        QVERIFY(!app.windowIcon().isNull());
        // The icon file carries sizes up to 256 px for scaled screens.
        QVERIFY(app.windowIcon().availableSizes().contains(QSize(256, 256)));
        QVERIFY(app._vq_logo_img.has_value());
        // Half size on the screen, every pixel kept for a screen scaled by 2.
        QCOMPARE(app._vq_logo_img->deviceIndependentSize().toSize(), QSize(32, 32));
        QCOMPARE(app._vq_logo_img->size(), QSize(64, 64));
        auto* logo = app.findChild<QLabel*>(QStringLiteral("logo"));
        QVERIFY(logo);
        QCOMPARE(logo->sizeHint(), QSize(32, 32));
    }

    void file_rows_data() {
        QTest::addColumn<int>("index");
        // The column carries an index and not the row itself, since RowInfo is not known to Qt as
        // a data type for tests. The row's name becomes the tag shown in the results.
        for (std::size_t i = 0; i < rows().size(); ++i) QTest::newRow(rows()[i].name) << int(i);
    }

    void file_rows() {
        QFETCH(int, index);
        const RowInfo& row = rows()[index];
        App& app = make_app();
        QLabel* label = app.*row.label;
        // This path need not exist, and the folder rows get it as well: a row takes over what the
        // dialog returns. The space and the accented letter check that the path reaches the label
        // unaltered.
        const QString path = QStringLiteral("/tmp/map \u00E9/keuze.txt");

        // Cancel on an empty row: nothing changes.
        choose(app, row.name, QString());
        QVERIFY(!(app.*row.member).has_value());
        QCOMPARE(label->text(), row.empty_text);

        // A choice: the path in navy.
        choose(app, row.name, path);
        QCOMPARE(app.*row.member, std::optional<QString>(path));
        QCOMPARE(label->text(), path);
        QCOMPARE(vq_style_of(label), QStringLiteral("VQ.Card.TLabel"));
        QCOMPARE(fg(label), QColor(VQ_NAVY));

        // Cancel after a choice keeps it.
        choose(app, row.name, QString());
        QCOMPARE(app.*row.member, std::optional<QString>(path));
        QCOMPARE(label->text(), path);

        // The other rows are untouched.
        for (const RowInfo& other : rows()) {
            // Compares addresses, not letters. That works because both pointers come from the same
            // table in rows().
            if (other.name == row.name) continue;
            QVERIFY(!(app.*other.member).has_value());
            QCOMPARE((app.*other.label)->text(), other.empty_text);
        }

        // Clear: back to the empty state in the muted style; again is harmless.
        for (int i = 0; i < 2; ++i) {
            button(app, row.name, "clear")->click();
            QVERIFY(!(app.*row.member).has_value());
            QCOMPARE(label->text(), row.empty_text);
            QCOMPARE(vq_style_of(label), QStringLiteral("VQ.CardMuted.TLabel"));
            QCOMPARE(fg(label), QColor(VQ_MUTED));
        }

        // Cancel, choice and cancel make three dialogs. The two clears open none, or the count
        // would be higher.
        QCOMPARE(dialogs_->calls.size(), std::size_t(3));
        for (const auto& call : dialogs_->calls) {
            QCOMPARE(call.kind, row.dialog_kind);
            QCOMPARE(call.title, row.title);
            QCOMPARE(call.detail, row.dialog_kind == "file" ? FILE_FILTER : QString());
        }
    }

    void run_needs_input_and_output_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("only input") << QStringLiteral("/in.txt") << QString();
        QTest::newRow("only output") << QString() << QStringLiteral("/uit");
    }

    void run_needs_input_and_output() {
        QFETCH(QString, input);
        QFETCH(QString, output);
        App& app = ready_app();
        if (!input.isEmpty()) choose(app, "row_in", input);
        if (!output.isEmpty()) choose(app, "row_out", output);
        // Forgets the file and folder dialogs used to prepare the case, so that the single call
        // expected below can only come from the run button.
        dialogs_->calls.clear();

        app.btn_run->click();
        QCOMPARE(dialogs_->calls.size(), std::size_t(1));
        QCOMPARE(dialogs_->calls[0].kind, QStringLiteral("error"));
        QCOMPARE(dialogs_->calls[0].title, QStringLiteral("Fout"));
        QCOMPARE(dialogs_->calls[0].detail,
                 QStringLiteral("Selecteer zowel een invoerbestand als een uitvoermap."));
        QCOMPARE(app.progress_label->text(), QStringLiteral("Klaar voor gebruik."));
        QCOMPARE(app.progressbar->mode(), VqProgressBar::Mode::Determinate);
        QVERIFY(app.btn_run->isEnabled());
        // That something does not happen cannot be polled for, so the test gives a run that was
        // wrongly started 150 ms to reach the probe.
        QTest::qWait(150);
        QVERIFY(!probe_->seen().has_value());
    }

    void settings_handed_to_run_data() {
        QTest::addColumn<QStringList>("lists");      // rows whose list is chosen
        QTest::addColumn<QStringList>("unticked");   // filter keys to untick
        QTest::addColumn<bool>("with_log");
        QTest::addColumn<QStringList>("expected_keys");

        QStringList all_keys;
        for (const auto& g : FILTER_GROUPS) all_keys << QString::fromLatin1(g.key.data(), g.key.size());

        QTest::newRow("no lists, all ticked") << QStringList() << QStringList() << false << QStringList();
        QTest::newRow("employees only")
            << QStringList{"row_extra_med"} << QStringList{"urls", "dates"} << false
            << QStringList{"medewerker"};
        // The lists are chosen in the order places, patients, employees, yet expected as patient,
        // medewerker, locatie. The order handed to the run is thus fixed and does not follow the
        // clicks.
        QTest::newRow("all lists, nothing ticked")
            << QStringList{"row_extra_loc", "row_extra", "row_extra_med"} << all_keys << true
            << QStringList{"patient", "medewerker", "locatie"};
    }

    void settings_handed_to_run() {
        QFETCH(QStringList, lists);
        QFETCH(QStringList, unticked);
        QFETCH(bool, with_log);
        QFETCH(QStringList, expected_keys);

        App& app = ready_app();
        const QString input = QStringLiteral("/data/pati\u00EBnt \u00E9\u00E9n/in.txt");
        choose(app, "row_in", input);
        choose(app, "row_out", QStringLiteral("/uit"));
        if (with_log) choose(app, "row_log", QStringLiteral("/logs"));
        for (const QString& row : lists)
            choose(app, row.toLatin1().constData(), QStringLiteral("/lijsten/%1.txt").arg(row));
        for (auto& [key, box] : app.filter_vars)
            if (unticked.contains(QString::fromStdString(key))) box->setChecked(false);

        // Keeps the run at its engine phase, so that the checks on the busy window cannot be
        // overtaken by its end.
        hold_run();
        QString printed;
        {
            // Wraps only the click, so the results printed by the test framework do not end up in
            // the capture. The expected line has to be printed before click() returns.
            StdoutCapture out;
            app.btn_run->click();
            printed = out.text();
        }
        QCOMPARE(app.progress_label->text(), QStringLiteral("Bezig met anonimiseren..."));
        QCOMPARE(app.progressbar->mode(), VqProgressBar::Mode::Indeterminate);
        QVERIFY(app.progressbar->running());
        // A third of the start-up interval of 30, so the block moves faster during a run than
        // while the engine is loading.
        QCOMPARE(app.progressbar->interval(), 10);
        // During the run the button cancels it.
        QVERIFY(app.btn_run->isEnabled());
        QCOMPARE(app.btn_run->text(), QStringLiteral("&Annuleren"));

        // Choices changed after the click do not reach the run.
        app.filter_vars[0].second->setChecked(!app.filter_vars[0].second->isChecked());
        button(app, "row_in", "clear")->click();

        QTRY_VERIFY(probe_->seen().has_value());
        const Settings s = *probe_->seen();
        QCOMPARE(QString::fromStdString(s.input_file), input);
        QCOMPARE(s.output_dir, std::string("/uit"));
        QCOMPARE(s.log_dir, with_log ? std::optional<std::string>("/logs") : std::nullopt);
        QVERIFY(!s.extra_names_path.has_value());
        QStringList keys;
        for (const auto& [key, path] : s.extra_names_paths) keys << QString::fromStdString(key);
        QCOMPARE(keys, expected_keys);
        // rfind with start position 0 can match only at the very beginning, so this checks that
        // the path starts with the given text.
        for (const auto& [key, path] : s.extra_names_paths) QVERIFY(path.rfind("/lijsten/row_extra", 0) == 0);
        QVERIFY(s.disabled_groups.has_value());
        QStringList disabled;
        for (const auto& k : *s.disabled_groups) disabled << QString::fromStdString(k);
        // The groups come out of their set in sorted order, so the expected keys are sorted too.
        // Unticking "urls" and "dates" gives "{dates, urls}" in the printed line, and unticking
        // nothing gives "{}".
        unticked.sort();
        QCOMPARE(disabled, unticked);
        QCOMPARE(printed, QStringLiteral("[GUI] Uitgeschakelde groepen: {%1}\n").arg(unticked.join(", ")));

        release_run();
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        QVERIFY(app.btn_run->isEnabled());
    }

    void warmup_done_data() {
        QTest::addColumn<std::function<void()>>("warmup");
        QTest::addColumn<bool>("real_core");  // through warmup_engine with a fake engine factory
        QTest::addColumn<QString>("error");   // empty: success expected
        QTest::addColumn<bool>("fails");

        QTest::newRow("success") << std::function<void()>([] {}) << false << QString() << false;
        QTest::newRow("error with message")
            << std::function<void()>([] { throw Error("Opzoekbestand ontbreekt"); }) << false
            << QStringLiteral("Opzoekbestand ontbreekt") << true;
        // The thrown value is no exception class and carries no message. The window still has to
        // count it as a failure, with nothing after "Initialisatie mislukt: ".
        QTest::newRow("error without message")
            << std::function<void()>([] { throw 42; }) << false << QString() << true;
        QTest::newRow("core, engine made")
            << std::function<void()>([] {
                   set_engine_factory_for_testing(
                       [](const std::string&) { return std::make_unique<FakeEngine>(); });
               })
            << true << QString() << false;
        QTest::newRow("core, engine refused")
            << std::function<void()>([] {
                   set_engine_factory_for_testing([](const std::string&) -> std::unique_ptr<DeidEngine> {
                       throw Error("Engine kapot");
                   });
               })
            << true << QStringLiteral("Engine kapot") << true;
    }

    void warmup_done() {
        QFETCH(std::function<void()>, warmup);
        QFETCH(bool, real_core);
        QFETCH(QString, error);
        QFETCH(bool, fails);

        Workers workers = fake_workers();
        if (real_core) {
            // In these rows the function is not the warm-up but its preparation, run here on the
            // test's own thread. It must be done before the window starts the default warm-up,
            // which then meets the fake factory; the run stays the fake one.
            warmup();  // installs the engine factory
            workers.warmup = default_workers().warmup;
        } else {
            workers.warmup = warmup;
        }
        App& app = make_app(workers);
        const QString expected_label = fails ? QStringLiteral("Initialisatie mislukt: ") + error
                                             : QStringLiteral("Klaar voor gebruik.");
        QTRY_COMPARE(app.progress_label->text(), expected_label);
        QCOMPARE(app.progressbar->mode(), VqProgressBar::Mode::Determinate);
        QVERIFY(!app.progressbar->running());
        QCOMPARE(app.progressbar->value(), 0);
        QCOMPARE(app.btn_run->isEnabled(), !fails);
        if (fails) {
            // This index access is covered by the size check: QCOMPARE leaves the test when the
            // list does not hold exactly one call.
            QCOMPARE(dialogs_->calls.size(), std::size_t(1));
            QCOMPARE(dialogs_->calls[0].kind, QStringLiteral("error"));
            QCOMPARE(dialogs_->calls[0].title, QStringLiteral("Initialisatie mislukt"));
            QCOMPARE(dialogs_->calls[0].detail, QStringLiteral("Engine-initialisatie faalde:\n") + error);
            // No retry: the button stays disabled.
            QTest::qWait(300);
            QVERIFY(!app.btn_run->isEnabled());
        } else {
            QVERIFY(dialogs_->calls.empty());
        }
    }

    void run_results_on_screen() {
        App& app = ready_app();
        // Puts finished messages straight into the queue, with no run behind them, so only the
        // handling by the window is tested. The window has to be ready first, or the warm-up
        // message could overwrite the label.
        UiMessage ok = message("run_success");
        ok.out_text = U"Hallo [NAAM],\nregel twee \u00E9\u2014\U0001F600";
        ok.out_path = "/uit/in_anonymized_2024_03_05_H09_M07_S02.txt";
        ok.log_path = "/uit/in_log_2024_03_05_H09_M07_S02.txt";
        // The total is 2 + 1 = 3. "extra persoon" is added first but expected last, because the
        // line is sorted by name and not by order of arrival.
        ok.stats.add("extra persoon", 2);
        ok.stats.add("extra locatie", 1);
        app.ui_queue->put(ok);
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        QCOMPARE(app.txt_out->toPlainText(), QStringLiteral("Hallo [NAAM],\nregel twee \u00E9\u2014\U0001F600"));
        QVERIFY(app.txt_out->isReadOnly());
        QCOMPARE(app.lbl_stats->text(),
                 QStringLiteral("3 waarden geanonimiseerd   \u2014     \u2022 extra locatie: 1  |  extra persoon: 2"));
        QCOMPARE(app.progressbar->mode(), VqProgressBar::Mode::Determinate);
        QVERIFY(!app.progressbar->running());
        QCOMPARE(dialogs_->calls.size(), std::size_t(1));
        QCOMPARE(dialogs_->calls[0].kind, QStringLiteral("result"));
        QCOMPARE(dialogs_->calls[0].title, QStringLiteral("Gereed"));
        QCOMPARE(dialogs_->calls[0].detail,
                 QStringLiteral("Geanonimiseerd bestand opgeslagen in:\n/uit/in_anonymized_2024_03_05_H09_M07_S02.txt"));

        // A failed run leaves the last preview and counts in place.
        app.ui_queue->put(message("run_error", error(Error("Schrijven naar /uit mislukt"))));
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Anonimiseren mislukt."));
        QCOMPARE(app.txt_out->toPlainText(), QStringLiteral("Hallo [NAAM],\nregel twee \u00E9\u2014\U0001F600"));
        QVERIFY(app.lbl_stats->text().startsWith(QStringLiteral("3 waarden")));
        QVERIFY(app.btn_run->isEnabled());
        QCOMPARE(dialogs_->calls.size(), std::size_t(2));
        QCOMPARE(dialogs_->calls[1].kind, QStringLiteral("error"));
        QCOMPARE(dialogs_->calls[1].title, QStringLiteral("Fout"));
        QCOMPARE(dialogs_->calls[1].detail,
                 QStringLiteral("Er is een fout opgetreden:\nSchrijven naar /uit mislukt"));

        // A run that replaced nothing, over an empty file.
        app.ui_queue->put(message("run_success"));
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        QCOMPARE(app.txt_out->toPlainText(), QString());
        // No groups leaves the bullet with nothing after it, the trailing space included.
        QCOMPARE(app.lbl_stats->text(), QStringLiteral("0 waarden geanonimiseerd   \u2014     \u2022 "));
    }

    void counts_line_sorts_by_character_code() {
        RunStats stats;
        for (const char* key : {"persoon", "\u00E9\u00E9n", "Datum", "extra persoon", "locatie"})
            stats.add(key, 1);
        // Adds to the count already there: persoon becomes 1 + 10 = 11 and the total 5 + 10 = 15.
        // "Datum" comes first because a capital D has a lower code than any small letter, and the
        // word with the accent comes last because its first letter has a higher code than z.
        stats.add("persoon", 10);
        QCOMPARE(_format_counts_line(stats),
                 QStringLiteral("15 waarden geanonimiseerd   \u2014     \u2022 Datum: 1  |  extra persoon: 1  |  "
                                "locatie: 1  |  persoon: 11  |  \u00E9\u00E9n: 1"));
    }

    void two_messages_in_one_pass() {
        App& app = ready_app();
        QStringList label_at_dialog;
        // The label is read while each dialog is open. This shows that the window sets its status
        // before it opens the dialog, and does not touch the next message until the dialog
        // returns.
        dialogs_->on_call = [&](const FakeDialogs::Call&) { label_at_dialog << app.progress_label->text(); };

        app.ui_queue->put(message("run_error", error(Error("eerste"))));
        app.ui_queue->put(message("something else"));
        app.ui_queue->put(message("warmup_done", error(Error("tweede"))));
        // Called directly, so all three messages are taken in one pass and not spread over timer
        // ticks. The kind in the middle is unknown: it leaves the queue without a dialog and does
        // not stop the pass.
        app._process_ui_queue();

        QCOMPARE(app.ui_queue->size(), std::size_t(0));
        QCOMPARE(dialogs_->calls.size(), std::size_t(2));
        QCOMPARE(dialogs_->calls[0].detail, QStringLiteral("Er is een fout opgetreden:\neerste"));
        QCOMPARE(dialogs_->calls[1].detail, QStringLiteral("Engine-initialisatie faalde:\ntweede"));
        // The second message waited until the first one's dialog had closed.
        QCOMPARE(label_at_dialog, (QStringList{QStringLiteral("Anonimiseren mislukt."),
                                               QStringLiteral("Initialisatie mislukt: tweede")}));
    }

    void run_through_the_controller() {
        // Installed before the window exists, because its warm-up starts the engine through this
        // factory.
        set_engine_factory_for_testing([](const std::string&) { return std::make_unique<FakeEngine>(); });
        Workers workers = default_workers();
        App& app = make_app(workers);
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar voor gebruik."));

        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("notitie.txt"));
        {
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Mevrouw Jansen belde.\nJansen komt morgen.\n");
        }
        // Neither of the two folder levels exists yet; the run has to create both.
        const QString out_dir = dir.filePath(QStringLiteral("uit/diep"));
        choose(app, "row_in", input);
        choose(app, "row_out", out_dir);

        app.btn_run->click();
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        QDir out(out_dir);
        // Sorted by name, so the anonymised text is entry 0 and the log entry 1, "a" coming before
        // "l". The log lands here as well because no log folder was chosen.
        const QStringList written = out.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        QCOMPARE(written.size(), 2);
        QVERIFY(written[0].startsWith(QStringLiteral("notitie_anonymized_")));
        QVERIFY(written[1].startsWith(QStringLiteral("notitie_log_")));
        const QString expected = QStringLiteral("Mevrouw [NAAM] belde.\n[NAAM] komt morgen.\n");
        QCOMPARE(read_text(out.filePath(written[0])), expected);
        QCOMPARE(app.txt_out->toPlainText(), expected);
        QCOMPARE(app.lbl_stats->text(), QStringLiteral("2 waarden geanonimiseerd   \u2014     \u2022 persoon: 2"));
        QCOMPARE(dialogs_->calls.back().detail,
                 QStringLiteral("Geanonimiseerd bestand opgeslagen in:\n") + out.filePath(written[0]));

        // The same choices with the input gone: the controller's error reaches the dialog.
        QVERIFY(QFile::remove(input));
        app.btn_run->click();
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Anonimiseren mislukt."));
        QCOMPARE(dialogs_->calls.back().title, QStringLiteral("Fout"));
        QVERIFY(dialogs_->calls.back().detail.startsWith(QStringLiteral("Er is een fout opgetreden:\n")));
        // Only asks for some text after the fixed opening; the wording of the controller's message
        // is left free.
        QVERIFY(dialogs_->calls.back().detail.size() > QStringLiteral("Er is een fout opgetreden:\n").size());
        QCOMPARE(app.txt_out->toPlainText(), expected);
    }

    void house_style_reaches_the_widgets() {
        App& app = make_app();
        QPushButton* run = app.btn_run;
        // Three pixels below the top edge lies above the caption, so the sample hits the button's
        // background and not a letter.
        const QPoint centre(run->width() / 2, 3);
        QTest::mouseMove(run);  // a disabled button has no hover colour
        QCOMPARE(pixel(run, centre), QColor(VQ_DISABLED));
        QCOMPARE(fg(run), QColor("white"));
        QTRY_VERIFY(run->isEnabled());
        QCOMPARE(pixel(run, centre), QColor(VQ_ORANGE));
        QPushButton* chooser = button(app, "row_in", "choose");

        // Under the pointer.
        QTest::mouseMove(chooser);
        QTRY_COMPARE(pixel(chooser, QPoint(4, 4)), QColor(VQ_HOVER));
        QCOMPARE(pixel(run, centre), QColor(VQ_ORANGE));
        QTest::mouseMove(run);
        QTRY_COMPARE(pixel(run, centre), QColor(VQ_ORANGE_DARK));
        QCOMPARE(pixel(chooser, QPoint(4, 4)), QColor(VQ_BG));

        QCOMPARE(pixel(app.filter_vars[0].second, QPoint(1, 1)), QColor(VQ_SURFACE));
        QCOMPARE(app.progressbar->height(), 16);
        QCOMPARE(pixel(app.progressbar, QPoint(app.progressbar->width() - 2, 8)), QColor(VQ_BORDER));

        struct Expect {
            const char* text;
            const char* colour;
            int point_size;
            bool bold;
        };
        const Expect labels[] = {
            {"Velmora ", VQ_NAVY, 22, true},
            {"Quarn", VQ_ORANGE, 22, true},
            {"Tekst-anonimisatie", VQ_NAVY, 14, true},
            {"Configureer de instellingen en kies een bestand om te anonimiseren.", VQ_MUTED, 11, false},
            {"Geanonimiseerde tekst:", VQ_NAVY, 11, false},
        };
        for (const Expect& e : labels) {
            QLabel* label = nullptr;
            // Finds a label by its exact text, the space at the end of "Velmora " included. The
            // name is made of two labels, as its halves differ in colour.
            for (QLabel* l : app.findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(e.text)) label = l;
            QVERIFY2(label, e.text);
            QCOMPARE(fg(label), QColor(e.colour));
            QCOMPARE(label->font().pointSize(), e.point_size);
            QCOMPARE(label->font().bold(), e.bold);
        }
        auto* card = app.findChild<QGroupBox*>(QStringLiteral("frm_files"));
        QCOMPARE(card->title(), QStringLiteral("Bestanden"));
        QCOMPARE(card->font().pointSize(), 12);
        QVERIFY(card->font().bold());
        QCOMPARE(app.findChild<QGroupBox*>(QStringLiteral("frm_filters"))->title(), QStringLiteral("Filter op"));
    }

    void layout_gives_growth_to_the_preview_and_keeps_columns_two_to_one() {
        App& app = make_app();
        auto* files = app.findChild<QGroupBox*>(QStringLiteral("frm_files"));
        auto* filters = app.findChild<QGroupBox*>(QStringLiteral("frm_filters"));
        // The width is that of the widget around the card, since the two-to-one rule is about the
        // columns and not about the frames within them.
        auto column = [](QWidget* card) { return card->parentWidget()->width(); };
        app.resize(1200, 900);
        QTRY_VERIFY(app.txt_out->height() > 0);

        // No filter label is cut off, whatever font stands in for the house font.
        QVERIFY(column(filters) >= MIN_FILTER_KOLOM_PX);
        for (const auto& [key, box] : app.filter_vars)
            QVERIFY2(box->width() >= box->sizeHint().width(), key.c_str());

        // The window becomes 200 pixels higher, from 900 to 1100. All of it has to go to the
        // preview, and the run button above it has to stay where it is.
        const int preview_h = app.txt_out->height();
        const int run_y = app.btn_run->mapTo(&app, QPoint()).y();
        app.resize(1800, 1100);
        QTRY_COMPARE(app.txt_out->height(), preview_h + 200);
        QCOMPARE(app.btn_run->mapTo(&app, QPoint()).y(), run_y);
        QCOMPARE(column(files), 2 * column(filters));
        app.resize(2100, 1100);
        QTRY_COMPARE(column(files), 2 * column(filters));
        // The columns fill the width between two margins of 18 pixels: 2100 - 36 = 2064, split
        // into 1376 and 688.
        QCOMPARE(column(files) + column(filters), 2100 - 2 * 18);
    }

    void busy_block_moves_to_and_fro() {
        VqProgressBar bar;
        // A block of 60 pixels in a bar of 460 can travel 400, which gives the positions checked
        // below. The test moves the block by hand with step(), and as no events are handled here,
        // a timer cannot move it in between.
        bar.resize(460, 16);
        bar.set_mode(VqProgressBar::Mode::Indeterminate);
        QCOMPARE(bar.block_length(), 60);
        QCOMPARE(bar.block_x(), 0);
        QList<int> xs;
        for (int i = 0; i < 2 * VqProgressBar::STEPS_PER_SWEEP; ++i) {
            bar.step();
            xs << bar.block_x();
        }
        // The list starts after the first step, so the position after n steps is at index n - 1.
        // Halfway through the sweep to the right that is 200 of the 400 pixels.
        QCOMPARE(xs[VqProgressBar::STEPS_PER_SWEEP / 2 - 1], 200);
        QCOMPARE(xs[VqProgressBar::STEPS_PER_SWEEP - 1], 400);  // the right end
        QCOMPARE(xs.last(), 0);                                  // and back
        const QImage img = bar.grab().toImage();
        // The block is back at 0 and covers the pixels up to 60: 30 lies on it, 100 beside it on
        // the empty part.
        QCOMPARE(img.pixelColor(30, 8), QColor(VQ_ORANGE));
        QCOMPARE(img.pixelColor(100, 8), QColor(VQ_BORDER));
    }

    void choices_are_remembered_between_sessions() {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("notitie.txt"));
        const QString names = dir.filePath(QStringLiteral("namen.txt"));
        write_file(input, "tekst\n");
        write_file(names, "Anne Vos\n");
        const QString out = dir.path();
        {
            App& app = make_app();
            choose(app, "row_in", input);
            choose(app, "row_out", out);
            choose(app, "row_extra", names);
            choose(app, "row_extra_loc", dir.filePath(QStringLiteral("weg.txt")));  // never existed
            app.filter_vars[3].second->setChecked(false);
            app.resize(760, 580);
            // Ends the first session here, so that its choices are stored before the second window
            // reads them. The reference `app` may not be used after this.
            app_.reset();
        }
        QVERIFY(QFile::remove(names));  // gone before the next session

        App& app = make_app();
        QCOMPARE(app.input_file, std::optional<QString>(input));
        QCOMPARE(app.lbl_in->text(), input);
        QCOMPARE(vq_style_of(app.lbl_in), QStringLiteral("VQ.Card.TLabel"));
        QCOMPARE(app.output_dir, std::optional<QString>(out));
        // Paths that no longer exist are dropped.
        QVERIFY(!app.extra_names_path.has_value());
        QVERIFY(!app.extra_locaties_names_path.has_value());
        QCOMPARE(app.lbl_extra_names->text(), QStringLiteral("Geen pati\u00EBntenbestand geselecteerd"));
        for (std::size_t i = 0; i < app.filter_vars.size(); ++i)
            QCOMPARE(app.filter_vars[i].second->isChecked(), i != 3);
        QCOMPARE(app.size(), QSize(760, 580));

        // Each dialog opens where its row's last choice was, also after a
        // clear; a row never chosen opens in the folder of the last choice.
        button(app, "row_in", "clear")->click();
        dialogs_->calls.clear();
        choose(app, "row_in", QString());
        choose(app, "row_extra", QString());
        choose(app, "row_log", QString());
        // The start places outlive the choices. The file `names` is gone and its row came back
        // empty, yet its dialog still opens at the old path. For the log row, never chosen, it is
        // the folder of the last choice made, that of "weg.txt".
        QCOMPARE(dialogs_->calls[0].start, input);
        QCOMPARE(dialogs_->calls[1].start, names);
        QCOMPARE(dialogs_->calls[2].start, dir.path());
    }

    void long_texts_stay_readable() {
        App& app = ready_app();
        app.resize(1200, 900);
        // The path has 6 + 20 x 9 + 19 = 205 characters, more than the row can show.
        const QString path = QStringLiteral("/data/") + QString(QStringLiteral("afdeling/")).repeated(20) +
                             QStringLiteral("verslag-week-12.txt");
        choose(app, "row_in", path);
        // The member is declared as a plain QLabel, but shown_text() belongs to ElidedLabel. The
        // cast is not checked, so this holds only while the window really creates that type here.
        auto* label = static_cast<ElidedLabel*>(app.lbl_in);
        QTRY_VERIFY(label->width() > 0);
        // Cut in the middle: the start and the file name stay in view.
        // The folders are cut in the middle; the file name stays whole.
        const QString shown = label->shown_text();
        QVERIFY2(shown.startsWith(QStringLiteral("/data/")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("\u2026/verslag-week-12.txt")), qPrintable(shown));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
        QCOMPARE(label->toolTip(), path);
        QCOMPARE(label->text(), path);

        // The long tail has no spaces at which a line could be broken. The status is cut at its
        // end, other than the path above, and the tooltip keeps the full text.
        const QString error = QStringLiteral("opzoekbestand onleesbaar ") + QString(QLatin1Char('x')).repeated(400);
        app.ui_queue->put(message("run_error", std::make_exception_ptr(Error(error.toStdString()))));
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Anonimiseren mislukt."));
        UiMessage failed = message("warmup_done", std::make_exception_ptr(Error(error.toStdString())));
        app.ui_queue->put(failed);
        QTRY_VERIFY(app.progress_label->text().startsWith(QStringLiteral("Initialisatie mislukt: ")));
        auto* status = static_cast<ElidedLabel*>(app.progress_label);
        QVERIFY(status->shown_text().endsWith(QChar(0x2026)));
        QCOMPARE(status->toolTip(), QStringLiteral("Initialisatie mislukt: ") + error);

        // The counts line wraps instead of losing its last groups.
        UiMessage ok = message("run_success");
        for (const char* key : {"datum", "e-mailadres", "extra locatie", "extra persoon", "identificatie",
                                "instelling", "leeftijd", "locatie", "persoon", "telefoonnummer", "url"})
            ok.stats.add(key, 12345);
        app.ui_queue->put(ok);
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        app.resize(700, 900);
        // Waits for the layout to take in the new width: that of the parent less 18 pixels on
        // either side. Only then does the height comparison below say anything.
        QTRY_COMPARE(app.lbl_stats->width(), app.lbl_stats->parentWidget()->width() - 36);
        QTRY_VERIFY(app.lbl_stats->height() >= app.lbl_stats->heightForWidth(app.lbl_stats->width()));
        // Rules out that the text simply fitted on one line, in which case the check above would
        // pass without any wrapping.
        QVERIFY(app.lbl_stats->height() >= 2 * app.lbl_stats->fontMetrics().lineSpacing());
    }

    void cancel_and_phases() {
        App& app = ready_app();
        choose(app, "row_in", QStringLiteral("/in.txt"));
        choose(app, "row_out", QStringLiteral("/uit"));
        hold_run();
        app.btn_run->click();
        // The fake run waits at the gate in its second phase, so this label stays long enough to
        // be seen.
        QTRY_COMPARE(app.progress_label->text(),
                     QStringLiteral("Bezig met anonimiseren: engine (stap 2 van 4)..."));
        QVERIFY(app.progressbar->running());

        // A phase that reports how far it is shows a real percentage.
        release_run();
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        QCOMPARE(app.btn_run->text(), QStringLiteral("&Anonimiseer bestand"));

        // Cancelled during the engine phase: nothing is announced.
        dialogs_->calls.clear();
        hold_run();
        app.btn_run->click();
        QTRY_VERIFY(app.progress_label->text().contains(QStringLiteral("engine")));
        // The same button now cancels. The label and the disabled state change during the click,
        // before the run has noticed anything; the run ends only after the gate opens.
        app.btn_run->click();
        QCOMPARE(app.progress_label->text(), QStringLiteral("Annuleren..."));
        QVERIFY(!app.btn_run->isEnabled());
        release_run();
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Geannuleerd. Er is niets geschreven."));
        QCOMPARE(app.btn_run->text(), QStringLiteral("&Anonimiseer bestand"));
        QVERIFY(app.btn_run->isEnabled());
        QVERIFY(!app.progressbar->running());
        QVERIFY(dialogs_->calls.empty());

        // A reported percentage reaches the bar.
        UiMessage progress = message("run_progress");
        progress.phase = RunPhase::name_lists;
        progress.percent = 40;
        hold_run();
        app.btn_run->click();
        QTRY_VERIFY(app.progress_label->text().contains(QStringLiteral("engine")));
        app.ui_queue->put(progress);
        QTRY_COMPARE(app.progress_label->text(),
                     QStringLiteral("Bezig met anonimiseren: namenlijsten (stap 3 van 4), 40%..."));
        QCOMPARE(app.progressbar->mode(), VqProgressBar::Mode::Determinate);
        QCOMPARE(app.progressbar->value(), 40);
        release_run();
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
    }

    void cancel_leaves_no_file_behind() {
        set_engine_factory_for_testing([](const std::string&) { return std::make_unique<FakeEngine>(); });
        // The real controller, held at the engine phase until the cancel is in.
        auto entered = std::make_shared<std::promise<void>>();
        auto go_on = std::make_shared<std::promise<void>>();
        Workers workers = default_workers();
        auto real = workers.run;
        workers.run = [real, entered, go_on](const Settings& s, const RunHooks& hooks) {
            // A copy of the hooks in which only the progress report is replaced, so everything
            // else the window passed in still works for the controller. The wrapper refers to the
            // original hooks, which exist until real() returns.
            RunHooks held = hooks;
            held.on_progress = [&hooks, entered, go_on](RunPhase p, int percent) {
                hooks.on_progress(p, percent);
                if (p == RunPhase::engine) {
                    // Both promises work once: a second report of the engine phase, or a second
                    // run in this test, would throw here. The report goes to the window first, and
                    // then the run thread stops until the cancel has been given.
                    entered->set_value();
                    go_on->get_future().wait();
                }
            };
            return real(s, held);
        };
        App& app = make_app(workers);
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar voor gebruik."));
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("notitie.txt"));
        write_file(input, "Jansen belde.\n");
        choose(app, "row_in", input);
        choose(app, "row_out", dir.filePath(QStringLiteral("uit")));
        app.btn_run->click();
        // Blocks the window's thread until the run has reached the engine phase, so the second
        // click surely falls within the run. Opening the gate only after that click makes the
        // order the same each time.
        entered->get_future().wait();
        app.btn_run->click();  // cancel
        go_on->set_value();
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Geannuleerd. Er is niets geschreven."));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("uit"))).entryList(QDir::Files), QStringList());
    }

    void large_preview_fills_without_blocking() {
        App& app = ready_app();
        UiMessage ok = message("run_success");
        // Each line has two replacements to tint, an engine tag and a list tag, hence two formats
        // per block. The text ends with a line break, which leaves an empty last block; the last
        // real line is the one before it.
        const Text line = U"Regel met {PERSOON-1} en <LOCATIE_001> en \U0001F600.\n";
        for (int i = 0; i < 40000; ++i) ok.out_text += line;
        // Sizes are compared in Qt's 16-bit units, where the emoji counts as two. A line is 46
        // units, so the full preview holds 40000 x 46 = 1,840,000.
        const QString expected = QString::fromStdString(to_utf8(ok.out_text));
        ok.out_path = "/uit/groot.txt";
        app.ui_queue->put(ok);

        bool ticked = false;
        // Fires as soon as the event loop gets a turn. It shows that the window can handle other
        // work once the pass has returned.
        QTimer::singleShot(0, &app, [&] { ticked = true; });
        app._process_ui_queue();
        // The pass is over before the preview is full; the window goes on,
        // and the result is announced at once.
        QVERIFY(app.txt_out->toPlainText().size() < expected.size());
        QCOMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        QTRY_VERIFY(ticked);
        QTRY_COMPARE(app.txt_out->toPlainText().size(), expected.size());
        QCOMPARE(app.txt_out->toPlainText(), expected);
        // The replacements of the first and the last line are tinted.
        for (const QTextBlock& block : {app.txt_out->document()->firstBlock(),
                                        app.txt_out->document()->lastBlock().previous()})
            QCOMPARE(block.layout()->formats().size(), 2);
        QCOMPARE(dialogs_->calls.size(), std::size_t(1));
        QCOMPARE(dialogs_->calls[0].kind, QStringLiteral("result"));
    }

    void result_dialog_opens_file_or_folder_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("open_ok");
        QTest::addColumn<QString>("opened");  // empty: nothing opened
        QTest::newRow("ok") << int(ResultChoice::ok) << true << QString();
        QTest::newRow("file") << int(ResultChoice::open_file) << true << QStringLiteral("/uit/a.txt");
        QTest::newRow("folder") << int(ResultChoice::open_folder) << true << QStringLiteral("/uit");
        QTest::newRow("opening fails") << int(ResultChoice::open_file) << false << QStringLiteral("/uit/a.txt");
    }

    void result_dialog_opens_file_or_folder() {
        QFETCH(int, choice);
        QFETCH(bool, open_ok);
        QFETCH(QString, opened);
        App& app = ready_app();
        // The choice travels through the test data as an int, since the enum is not declared to Qt
        // as a data type; this turns it back.
        dialogs_->result_answer = static_cast<ResultChoice>(choice);
        dialogs_->open_ok = open_ok;
        UiMessage ok = message("run_success");
        ok.out_path = "/uit/a.txt";
        app.ui_queue->put(ok);
        QTRY_VERIFY(!dialogs_->calls.empty());
        // One call for the result dialog, one more if something is opened and one more if opening
        // fails. For "opening fails" that is 1 + 1 + 1 = 3, and these counts also cover the index
        // accesses below.
        QTRY_COMPARE(dialogs_->calls.size(), std::size_t(1 + !opened.isEmpty() + !open_ok));
        if (!opened.isEmpty()) {
            QCOMPARE(dialogs_->calls[1].kind, QStringLiteral("open"));
            QCOMPARE(dialogs_->calls[1].detail, opened);
        }
        if (!open_ok) QCOMPARE(dialogs_->calls[2].kind, QStringLiteral("error"));
    }

    void drops_set_rows() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lijst.txt"));
        write_file(file, "x\n");
        App& app = make_app();
        // Gives the middle of a widget in the coordinates of the window. Each drop goes to the
        // window itself, which has to work out from the position which row is meant.
        auto centre = [&](const char* name) {
            QWidget* w = app.findChild<QWidget*>(QString::fromLatin1(name));
            return w->mapTo(&app, w->rect().center());
        };
        // Before the layout has run, the widgets have no real positions and the drops would miss
        // their rows.
        QTRY_VERIFY(app.lbl_extra_medewerkers_names->width() > 0);

        struct Case {
            const char* where;  // object name of the widget under the drop
            QStringList paths;
            bool taken;
            std::optional<QString> App::*member;  // the row set, or nullptr
            QString value;
        };
        // The cases run on one window and in this order. The refused ones come last, so the checks
        // after the loop can show that they left both the patient row and the input as they were.
        const Case cases[] = {
            {"row_extra_med", {file}, true, &App::extra_medewerkers_names_path, file},
            {"row_log_label", {file}, true, &App::log_dir, dir.path()},  // a file's folder
            {"row_out", {dir.path()}, true, &App::output_dir, dir.path()},
            {"txt_out", {file}, true, &App::input_file, file},           // elsewhere: the input
            {"frm_filters", {dir.path()}, false, nullptr, {}},             // a folder is no input
            {"row_extra", {dir.path()}, false, nullptr, {}},
            {"row_in", {file, file}, false, nullptr, {}},                  // one file at a time
        };
        for (const Case& c : cases) {
            const bool taken = drop(&app, centre(c.where), c.paths);
            QVERIFY2(taken == c.taken, c.where);
            if (c.member) QVERIFY2(app.*c.member == std::optional<QString>(c.value), c.where);
        }
        QVERIFY(!app.extra_names_path.has_value());
        QCOMPARE(app.lbl_in->text(), file);
    }

    void tooltips() {
        App& app = make_app();
        for (const RowInfo& row : rows()) {
            QCOMPARE(button(app, row.name, "clear")->toolTip(), QStringLiteral("Keuze wissen"));
            // QByteArray compares the letters, so this does not depend on where the names are
            // stored. Only the input and the output are required; the other four rows must call
            // themselves optional.
            const bool optional = QByteArray(row.name) != "row_in" && QByteArray(row.name) != "row_out";
            QCOMPARE(button(app, row.name, "choose")->toolTip().startsWith(QStringLiteral("Optioneel.")),
                     optional);
        }
        for (const auto& [key, box] : app.filter_vars)
            QVERIFY2(box->toolTip().contains(QStringLiteral("\nVoorbeeld: ")), key.c_str());
    }

    void fits_small_and_scaled_screens_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("whole_width");  // no sideways scrolling
        QTest::newRow("1366x768 less panel and title") << QSize(1366, 700) << true;
        // With the stand-in font, wider than the house font, the two cards
        // need a few pixels more than half of 1920.
        QTest::newRow("1920x1080 at scale 2") << QSize(960, 500) << false;
    }

    void fits_small_and_scaled_screens() {
        QFETCH(QSize, size);
        QFETCH(bool, whole_width);
        App& app = ready_app();
        app.resize(size);
        QTRY_COMPARE(app.size(), size);
        // The scrolling asks for no extra margin, and any visible part of the widget is enough. A
        // widget that cannot be scrolled into view keeps an empty visible region and is named in
        // the failure.
        for (QWidget* w : std::initializer_list<QWidget*>{app.btn_run, app.lbl_stats, app.txt_out,
                                                          app.filter_vars.back().second}) {
            app.scroll_area->ensureWidgetVisible(w, 0, 0);
            QTRY_VERIFY2(!w->visibleRegion().isEmpty(), qPrintable(w->objectName()));
        }
        if (whole_width) QCOMPARE(app.scroll_area->horizontalScrollBar()->maximum(), 0);
    }

    void keyboard() {
        App& app = ready_app();
        app.activateWindow();
        // Shortcuts and focus need an active window, so the keys may be sent only after this.
        QVERIFY(QTest::qWaitForWindowActive(&app));

        // Enter presses the focused button.
        QPushButton* chooser = button(app, "row_out", "choose");
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Return);
        QCOMPARE(dialogs_->calls.size(), std::size_t(1));
        QCOMPARE(dialogs_->calls.back().title, QStringLiteral("Kies uitvoermap"));

        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char* title;
        };
        // The O key appears twice: with Alt it opens the places list, with Ctrl the input file.
        // The other letters are those marked with "&" in the chooser texts.
        const Key keys[] = {
            {Qt::Key_I, Qt::AltModifier, "Kies invoerbestand (.txt)"},
            {Qt::Key_U, Qt::AltModifier, "Kies uitvoermap"},
            {Qt::Key_L, Qt::AltModifier, "Kies map voor logbestanden"},
            {Qt::Key_P, Qt::AltModifier, "Kies pati\u00EBntenbestand (.txt)"},
            {Qt::Key_M, Qt::AltModifier, "Kies medewerkersbestand (.txt)"},
            {Qt::Key_O, Qt::AltModifier, "Kies locatiesbestand (.txt)"},
            {Qt::Key_O, Qt::ControlModifier, "Kies invoerbestand (.txt)"},
        };
        for (const Key& k : keys) {
            dialogs_->calls.clear();
            QTest::keyClick(&app, k.key, k.mods);
            // A mnemonic presses its button with a short animation.
            QTRY_VERIFY2(dialogs_->calls.size() == 1, k.title);
            QCOMPARE(dialogs_->calls[0].title, QString::fromUtf8(k.title));
        }
        // Alt+A is the run button: without choices it shows the usual error.
        dialogs_->calls.clear();
        // The dialogs opened above had no answers and so counted as cancelled. Both required rows
        // are still empty, which is why an error is expected and not a run.
        QTest::keyClick(&app, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(dialogs_->calls.size(), std::size_t(1));
        QCOMPARE(dialogs_->calls[0].title, QStringLiteral("Fout"));

        // The preview shows when it has the focus.
        const QPoint edge(app.txt_out->width() / 2, 0);
        QCOMPARE(pixel(app.txt_out, edge), QColor(VQ_BORDER));
        app.txt_out->setFocus();
        QTRY_VERIFY(app.txt_out->hasFocus());
        QTRY_COMPARE(pixel(app.txt_out, edge), QColor(VQ_NAVY));

        // Comes last, as it closes the window that the other checks use.
        QTest::keyClick(&app, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!app.isVisible());
    }

    void warnings_for_odd_input_data() {
        QTest::addColumn<QString>("case_name");
        QTest::addColumn<bool>("go_on");
        QTest::addColumn<QString>("title");
        for (bool go_on : {true, false}) {
            const char* suffix = go_on ? ", run anyway" : ", go back";
            QTest::newRow(qPrintable(QStringLiteral("empty input") + suffix))
                << QStringLiteral("empty") << go_on << QStringLiteral("Leeg invoerbestand");
            QTest::newRow(qPrintable(QStringLiteral("input is also the patient list") + suffix))
                << QStringLiteral("twice") << go_on << QStringLiteral("Let op");
        }
        QTest::newRow("plain input, no warning") << QStringLiteral("plain") << true << QString();
    }

    void warnings_for_odd_input() {
        QFETCH(QString, case_name);
        QFETCH(bool, go_on);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("in.txt"));
        write_file(input, case_name == QLatin1String("empty") ? QByteArray() : QByteArray("tekst\n"));
        App& app = ready_app();
        choose(app, "row_in", input);
        choose(app, "row_out", dir.path());
        // The same file through another spelling of its path.
        if (case_name == QLatin1String("twice"))
            choose(app, "row_extra", dir.path() + QStringLiteral("/./in.txt"));
        dialogs_->calls.clear();
        // Set before the click, because the question is asked and answered while click() is still
        // running.
        dialogs_->confirm_answer = go_on;
        app.btn_run->click();
        if (title.isEmpty()) {
            QVERIFY(dialogs_->calls.empty());
        } else {
            QCOMPARE(dialogs_->calls.size(), std::size_t(1));
            QCOMPARE(dialogs_->calls[0].kind, QStringLiteral("confirm"));
            QCOMPARE(dialogs_->calls[0].title, title);
            QVERIFY(dialogs_->calls[0].detail.contains(input));
        }
        // Checked directly after the click, before events are handled: a confirmed run has started
        // and cannot yet have been reported as done, and a declined one was never begun.
        QCOMPARE(app.is_running(), go_on);
        if (go_on) QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        else QCOMPARE(app.progress_label->text(), QStringLiteral("Klaar voor gebruik."));
    }

    void review_tint_by_group_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");  // the replacement, empty when none
        QTest::addColumn<QString>("group");
        QTest::newRow("engine person") << "Gesprek met {PERSOON-3} vandaag." << "{PERSOON-3}" << "names";
        QTest::newRow("engine e-mail, tag with hyphen")
            << "Mail naar {E-MAILADRES-1}." << "{E-MAILADRES-1}" << "email_addresses";
        QTest::newRow("engine date") << "Op {DATUM-12} gezien." << "{DATUM-12}" << "dates";
        QTest::newRow("list person") << "Zoon <PERSOON_002> belde." << "<PERSOON_002>" << "names";
        QTest::newRow("list place") << "Woont in <LOCATIE_001>." << "<LOCATIE_001>" << "locations";
        QTest::newRow("unknown tag") << "Code {ONBEKEND-1} blijft." << "" << "";
        QTest::newRow("lower case") << "Tekst {persoon-1} en <locatie_001>." << "" << "";
        QTest::newRow("no number") << "Leeg <PERSOON_> en {PERSOON-}." << "" << "";
    }

    void review_tint_by_group() {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        QFETCH(QString, group);
        QTextDocument doc;
        ReviewHighlighter highlighter(&doc);
        doc.setPlainText(text);
        // Qt normally puts off the highlighting until the event loop runs. This does it now, so
        // the formats can be read on the next line.
        highlighter.rehighlight();
        const QList<QTextLayout::FormatRange> ranges = doc.firstBlock().layout()->formats();
        if (marked.isEmpty()) {
            QVERIFY(ranges.isEmpty());
            return;
        }
        QCOMPARE(ranges.size(), 1);
        // For the first case the mark starts at 12, after "Gesprek met ", and is 11 characters
        // long, braces included.
        QCOMPARE(ranges[0].start, int(text.indexOf(marked)));
        QCOMPARE(ranges[0].length, int(marked.size()));
        QCOMPARE(ranges[0].format.background(), review_format(group.toStdString()).background());
    }

    void review_tints_differ_and_come_from_the_palette() {
        QSet<QString> looks;
        const QList<QColor> palette = {QColor(VQ_NAVY), QColor(VQ_ORANGE), QColor(VQ_ORANGE_DARK),
                                       QColor(VQ_MUTED), QColor(VQ_BORDER)};
        for (const auto& g : FILTER_GROUPS) {
            const QTextCharFormat f = review_format(g.key);
            QVERIFY(f.background().style() != Qt::NoBrush);
            const QColor bg = f.background().color();
            // A mix of a palette colour and the preview's background.
            bool from_palette = false;
            for (const QColor& c : palette)
                for (int a = 0; a <= 100 && !from_palette; ++a) {
                    // Tries shares of the palette colour from 0 to 100 percent in steps of one.
                    // Each channel may be off by 1, for rounding. Once a mix fits, the inner loop
                    // stops for the remaining colours too, so a found match is not overwritten.
                    const double t = a / 100.0;
                    const QColor s(VQ_SURFACE);
                    from_palette = std::abs(bg.red() - (c.red() * t + s.red() * (1 - t))) <= 1 &&
                                   std::abs(bg.green() - (c.green() * t + s.green() * (1 - t))) <= 1 &&
                                   std::abs(bg.blue() - (c.blue() * t + s.blue() * (1 - t))) <= 1;
                }
            QVERIFY2(from_palette, g.key.data());
            // A look is the background together with the underline and its colour. Two groups may
            // share a background if the underline sets them apart; the size check after the loop
            // fails if two looks are the same.
            looks.insert(bg.name() + f.underlineColor().name() + QString::number(f.fontUnderline()));
        }
        QCOMPARE(looks.size(), int(FILTER_GROUPS.size()));
    }

    void about_box() {
        App& app = make_app();
        auto* link = app.findChild<QLabel*>(QStringLiteral("about_link"));
        QVERIFY(link);
        QVERIFY(link->text().contains(QStringLiteral(">Over<")));
        // Sends the signal of the link directly, so the test does not depend on where in the label
        // the link is drawn.
        emit link->linkActivated(QStringLiteral("over"));
        QCOMPARE(dialogs_->calls.size(), std::size_t(1));
        const auto& call = dialogs_->calls[0];
        QCOMPARE(call.kind, QStringLiteral("about"));
        QCOMPARE(call.title, QStringLiteral("Over Nimbrel"));
        QVERIFY(call.detail.contains(QStringLiteral("Nimbrel " NIMBREL_TEST_VERSION)));
        QVERIFY(call.detail.contains(QStringLiteral("GPL-3.0-or-later")));
        QFile notice(QStringLiteral(NIMBREL_SOURCE_DIR "/NOTICE"));
        QVERIFY(notice.open(QIODevice::ReadOnly));
        QVERIFY(call.detail.contains(QString::fromUtf8(notice.readAll())));
    }

    void dutch_toolkit_texts_and_plain_dialogs() {
        // This test does not remove the translations again. Test slots run in the order in which
        // they are declared, so a test added below this one would meet Dutch toolkit texts.
        QVERIFY(install_dutch_translations());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));

        // The house style stays out of a standard dialog of the window.
        App& app = make_app();
        QMessageBox box(QMessageBox::Information, QStringLiteral("Gereed"), QStringLiteral("tekst"),
                        QMessageBox::Ok, &app);
        // Shown with show() and not exec(), which would wait for a user. The labels are then found
        // by the object names Qt gives them inside its message box.
        box.show();
        auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text);
        QVERIFY(fg(text) != QColor(VQ_NAVY));
        QCOMPARE(fg(text), QApplication::palette(text).color(QPalette::WindowText));
        auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        QVERIFY(icon);
        QVERIFY(pixel(icon, QPoint(0, 0)) != QColor(VQ_BG));
    }
};

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform when it is built. A value
    // already set in the environment is kept, so the tests can also be run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_app.moc"
