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
#include <QTemporaryDir>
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

using namespace nimbrel;
using namespace nimbrel::gui;

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

const QString FILE_FILTER = QStringLiteral("Tekstbestanden (*.txt);;Alle bestanden (*.*)");

// Answers the window's dialogs from a list and records every call.
class FakeDialogs : public DialogProvider {
public:
    struct Call {
        QString kind;   // "file", "folder", "error", "info"
        QString title;
        QString detail; // the filter of a file dialog, the message of a box
    };

    QString open_file(QWidget*, const QString& title, const QString& filter) override {
        record({"file", title, filter});
        return next_answer();
    }
    QString choose_folder(QWidget*, const QString& title) override {
        record({"folder", title, {}});
        return next_answer();
    }
    void show_error(QWidget*, const QString& title, const QString& message) override {
        record({"error", title, message});
    }
    void show_info(QWidget*, const QString& title, const QString& message) override {
        record({"info", title, message});
    }

    std::deque<QString> answers;
    std::vector<Call> calls;
    std::function<void(const Call&)> on_call;

private:
    void record(const Call& c) {
        calls.push_back(c);
        if (on_call) on_call(c);
    }
    QString next_answer() {
        if (answers.empty()) return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

// What the fake run saw, filled on the run thread.
struct RunProbe {
    std::mutex mutex;
    std::optional<Settings> settings;
    std::shared_future<void> release;  // the run waits for it when valid
    RunResult result;
    std::exception_ptr fail;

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
        r.annotations.emplace();
        if (disabled && disabled->count("names")) return r;
        const Text needle = U"Jansen";
        for (std::size_t pos; (pos = r.deidentified_text.find(needle)) != Text::npos;) {
            r.deidentified_text.replace(pos, needle.size(), U"[NAAM]");
            r.annotations->push_back({pos, pos + needle.size(), needle, "persoon", "names"});
        }
        return r;
    }
};

QColor fg(const QWidget* w) { return w->palette().color(w->foregroundRole()); }

QColor pixel(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

QString read_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
    return QString::fromUtf8(f.readAll());
}

UiMessage message(const std::string& kind, std::exception_ptr err = nullptr) {
    UiMessage m;
    m.kind = kind;
    m.err = err;
    return m;
}

template <class E>
std::exception_ptr error(E e) {
    return std::make_exception_ptr(e);
}

// Captures what the process writes to standard output meanwhile.
class StdoutCapture {
public:
    StdoutCapture() : file_(std::tmpfile()) {
        std::fflush(stdout);
        saved_ = dup(fileno(stdout));
        dup2(fileno(file_), fileno(stdout));
    }
    ~StdoutCapture() { restore(); }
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
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, fileno(stdout));
        close(saved_);
        saved_ = -1;
    }
    FILE* file_;
    int saved_ = -1;
};

struct RowInfo {
    const char* name;
    std::optional<QString> App::*member;
    QLabel* App::*label;
    QString chooser_text;
    QString empty_text;
    QString dialog_kind;
    QString title;
};

const std::vector<RowInfo>& rows() {
    static const std::vector<RowInfo> r = {
        {"row_in", &App::input_file, &App::lbl_in,
         QStringLiteral("\U0001F4C1 Invoerbestand (.txt) te anonimiseren tekst"),
         QStringLiteral("Geen bestand geselecteerd"), "file", QStringLiteral("Kies invoerbestand (.txt)")},
        {"row_out", &App::output_dir, &App::lbl_out,
         QStringLiteral("\U0001F4C1 Uitvoermap geanonimiseerde tekst"),
         QStringLiteral("Geen map geselecteerd"), "folder", QStringLiteral("Kies uitvoermap")},
        {"row_log", &App::log_dir, &App::lbl_log, QStringLiteral("\U0001F4C1 Uitvoermap log-bestand"),
         QStringLiteral("Geen map geselecteerd"), "folder", QStringLiteral("Kies map voor logbestanden")},
        {"row_extra", &App::extra_names_path, &App::lbl_extra_names,
         QStringLiteral("\U0001F4C1 Invoerbestand (.txt) pati\u00EBnten"),
         QStringLiteral("Geen pati\u00EBntenbestand geselecteerd"), "file",
         QStringLiteral("Kies pati\u00EBntenbestand (.txt)")},
        {"row_extra_med", &App::extra_medewerkers_names_path, &App::lbl_extra_medewerkers_names,
         QStringLiteral("\U0001F4C1 Invoerbestand (.txt) medewerkers"),
         QStringLiteral("Geen medewerkersbestand geselecteerd"), "file",
         QStringLiteral("Kies medewerkersbestand (.txt)")},
        {"row_extra_loc", &App::extra_locaties_names_path, &App::lbl_extra_locaties_names,
         QStringLiteral("\U0001F4C1 Invoerbestand (.txt) locaties"),
         QStringLiteral("Geen locatiesbestand geselecteerd"), "file",
         QStringLiteral("Kies locatiesbestand (.txt)")},
    };
    return r;
}

QPushButton* button(App& app, const char* row, const char* which) {
    auto* b = app.findChild<QPushButton*>(QString::fromLatin1(row) + QLatin1Char('_') +
                                          QString::fromLatin1(which));
    if (!b) qFatal("no button %s_%s", row, which);
    return b;
}

}  // namespace

class AppTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir appdata_;
    QTemporaryDir empty_cwd_;  // a working directory without a "gui" folder
    std::shared_ptr<FakeDialogs> dialogs_;
    std::shared_ptr<RunProbe> probe_;
    std::shared_ptr<std::promise<void>> gate_;
    std::unique_ptr<App> app_;

    Workers fake_workers() {
        auto probe = probe_;
        return Workers{
            [] {},
            [probe](const Settings& s) {
                std::shared_future<void> release;
                {
                    std::lock_guard<std::mutex> lock(probe->mutex);
                    probe->settings = s;
                    release = probe->release;
                }
                if (release.valid()) release.wait();
                std::lock_guard<std::mutex> lock(probe->mutex);
                if (probe->fail) std::rethrow_exception(probe->fail);
                return probe->result;
            },
        };
    }

    App& make_app(std::optional<Workers> workers = std::nullopt) {
        app_ = std::make_unique<App>(dialogs_, workers ? *workers : fake_workers());
        return *app_;
    }

    App& ready_app() {
        App& app = make_app();
        [&] { QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar voor gebruik.")); }();
        return app;
    }

    // Holds the next fake run until release_run().
    void hold_run() {
        gate_ = std::make_shared<std::promise<void>>();
        std::lock_guard<std::mutex> lock(probe_->mutex);
        probe_->release = gate_->get_future().share();
    }
    void release_run() {
        if (gate_) gate_->set_value();
        gate_.reset();
    }

    void choose(App& app, const char* row, const QString& answer) {
        dialogs_->answers.push_back(answer);
        button(app, row, "choose")->click();
    }

private slots:
    void initTestCase() {
        QVERIFY(appdata_.isValid());
        qputenv("LOCALAPPDATA", appdata_.path().toLocal8Bit());
        QVERIFY(QDir::setCurrent(empty_cwd_.path()));
    }

    void init() {
        QDir::setCurrent(empty_cwd_.path());
        dialogs_ = std::make_shared<FakeDialogs>();
        probe_ = std::make_shared<RunProbe>();
    }

    void cleanup() {
        release_run();
        app_.reset();
        set_engine_factory_for_testing(nullptr);
        reset_engine_for_testing();
    }

    void first_state() {
        App& app = make_app();
        QCOMPARE(app.windowTitle(), QStringLiteral("Velmora Quarn - Nimbrel"));
        QCOMPARE(app.size(), QSize(1200, 900));
        QVERIFY(!app.btn_run->isEnabled());
        QCOMPARE(app.btn_run->text(), QStringLiteral("Anonimiseer bestand"));
        QCOMPARE(app.progressbar->mode(), VqProgressBar::Mode::Indeterminate);
        QVERIFY(app.progressbar->running());
        QCOMPARE(app.progressbar->interval(), 30);
        QCOMPARE(app.progress_label->text(), QStringLiteral("Initialiseren (engine)..."));
        QVERIFY(app.txt_out->isReadOnly());
        QCOMPARE(app.txt_out->toPlainText(), QString());
        QCOMPARE(app.lbl_stats->text(), QString());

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
        QVERIFY(QDir::setCurrent(cwd.path()));
        QCOMPARE(resource_path(QStringLiteral("gui/favicon.png")),
                 QDir::toNativeSeparators(cwd.filePath(QStringLiteral("gui/favicon.png"))));

        App& app = make_app();
        QCOMPARE(app._icon_img.size(), QSize(64, 64));
        QVERIFY(!app.windowIcon().isNull());
        QVERIFY(app._vq_logo_img.has_value());
        QCOMPARE(app._vq_logo_img->size(), QSize(32, 32));
        auto* logo = app.findChild<QLabel*>(QStringLiteral("logo"));
        QVERIFY(logo);
        QCOMPARE(logo->pixmap().size(), QSize(32, 32));
    }

    void file_rows_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < rows().size(); ++i) QTest::newRow(rows()[i].name) << int(i);
    }

    void file_rows() {
        QFETCH(int, index);
        const RowInfo& row = rows()[index];
        App& app = make_app();
        QLabel* label = app.*row.label;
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

        hold_run();
        QString printed;
        {
            StdoutCapture out;
            app.btn_run->click();
            printed = out.text();
        }
        QCOMPARE(app.progress_label->text(), QStringLiteral("Bezig met anonimiseren..."));
        QCOMPARE(app.progressbar->mode(), VqProgressBar::Mode::Indeterminate);
        QVERIFY(app.progressbar->running());
        QCOMPARE(app.progressbar->interval(), 10);
        QVERIFY(!app.btn_run->isEnabled());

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
        for (const auto& [key, path] : s.extra_names_paths) QVERIFY(path.rfind("/lijsten/row_extra", 0) == 0);
        QVERIFY(s.disabled_groups.has_value());
        QStringList disabled;
        for (const auto& k : *s.disabled_groups) disabled << QString::fromStdString(k);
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
        UiMessage ok = message("run_success");
        ok.out_text = U"Hallo [NAAM],\nregel twee \u00E9\u2014\U0001F600";
        ok.out_path = "/uit/in_anonymized_2024_03_05_H09_M07_S02.txt";
        ok.log_path = "/uit/in_log_2024_03_05_H09_M07_S02.txt";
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
        QCOMPARE(dialogs_->calls[0].kind, QStringLiteral("info"));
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
        QCOMPARE(app.lbl_stats->text(), QStringLiteral("0 waarden geanonimiseerd   \u2014     \u2022 "));
    }

    void counts_line_sorts_by_character_code() {
        RunStats stats;
        for (const char* key : {"persoon", "\u00E9\u00E9n", "Datum", "extra persoon", "locatie"})
            stats.add(key, 1);
        stats.add("persoon", 10);
        QCOMPARE(_format_counts_line(stats),
                 QStringLiteral("15 waarden geanonimiseerd   \u2014     \u2022 Datum: 1  |  extra persoon: 1  |  "
                                "locatie: 1  |  persoon: 11  |  \u00E9\u00E9n: 1"));
    }

    void two_messages_in_one_pass() {
        App& app = ready_app();
        QStringList label_at_dialog;
        dialogs_->on_call = [&](const FakeDialogs::Call&) { label_at_dialog << app.progress_label->text(); };

        app.ui_queue->put(message("run_error", error(Error("eerste"))));
        app.ui_queue->put(message("something else"));
        app.ui_queue->put(message("warmup_done", error(Error("tweede"))));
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
        const QString out_dir = dir.filePath(QStringLiteral("uit/diep"));
        choose(app, "row_in", input);
        choose(app, "row_out", out_dir);

        app.btn_run->click();
        QTRY_COMPARE(app.progress_label->text(), QStringLiteral("Klaar."));
        QDir out(out_dir);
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
        QVERIFY(dialogs_->calls.back().detail.size() > QStringLiteral("Er is een fout opgetreden:\n").size());
        QCOMPARE(app.txt_out->toPlainText(), expected);
    }

    void house_style_reaches_the_widgets() {
        App& app = make_app();
        QPushButton* run = app.btn_run;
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
        auto column = [](QWidget* card) { return card->parentWidget()->width(); };
        QTRY_VERIFY(app.txt_out->height() > 0);

        // No filter label is cut off, whatever font stands in for the house font.
        QVERIFY(column(filters) >= MIN_FILTER_KOLOM_PX);
        for (const auto& [key, box] : app.filter_vars)
            QVERIFY2(box->width() >= box->sizeHint().width(), key.c_str());

        const int preview_h = app.txt_out->height();
        const int run_y = app.btn_run->mapTo(&app, QPoint()).y();
        app.resize(1800, 1100);
        QTRY_COMPARE(app.txt_out->height(), preview_h + 200);
        QCOMPARE(app.btn_run->mapTo(&app, QPoint()).y(), run_y);
        QCOMPARE(column(files), 2 * column(filters));
        app.resize(2100, 1100);
        QTRY_COMPARE(column(files), 2 * column(filters));
        QCOMPARE(column(files) + column(filters), 2100 - 2 * 18);
    }

    void busy_block_moves_to_and_fro() {
        VqProgressBar bar;
        bar.resize(460, 16);
        bar.set_mode(VqProgressBar::Mode::Indeterminate);
        QCOMPARE(bar.block_length(), 60);
        QCOMPARE(bar.block_x(), 0);
        QList<int> xs;
        for (int i = 0; i < 2 * VqProgressBar::STEPS_PER_SWEEP; ++i) {
            bar.step();
            xs << bar.block_x();
        }
        QCOMPARE(xs[VqProgressBar::STEPS_PER_SWEEP / 2 - 1], 200);
        QCOMPARE(xs[VqProgressBar::STEPS_PER_SWEEP - 1], 400);  // the right end
        QCOMPARE(xs.last(), 0);                                  // and back
        const QImage img = bar.grab().toImage();
        QCOMPARE(img.pixelColor(30, 8), QColor(VQ_ORANGE));
        QCOMPARE(img.pixelColor(100, 8), QColor(VQ_BORDER));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_app.moc"
