// A test driver that the end-to-end test loads into the unmodified program
// through Qt's generic plugin mechanism (QT_QPA_GENERIC_PLUGINS). It works
// the window as a user would: waits for the warm-up, answers the real file
// dialogs, clicks the run button, reads the result dialog, and closes the
// window. It writes what it saw to a report file and, on request, takes
// screenshots of the window from the X server.
//
// Settings, all from the environment:
//   NIMBREL_E2E_MODE        "run" (default), "close_during_run" or "start"
//                           (wait until ready, look at the window, close)
//   NIMBREL_E2E_INPUT       the input file to choose
//   NIMBREL_E2E_OUTPUT_DIR  the output folder to choose
//   NIMBREL_E2E_LOG_DIR     the log folder to choose (optional)
//   NIMBREL_E2E_PATIENTS    the patient list to choose (optional)
//   NIMBREL_E2E_REPORT      the report file (key=value lines)
//   NIMBREL_E2E_PREVIEW     file that receives the preview's text (optional)
//   NIMBREL_E2E_SHOT_READY  screenshot path once the window is ready (optional)
//   NIMBREL_E2E_SHOT_RUNNING screenshot path right after the click (optional)
//   NIMBREL_E2E_SHOT_DONE   screenshot path after the run (optional)
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int TICK_MS = 50;
constexpr int STEP_TIMEOUT_MS = 120000;

QString env(const char* name) { return qEnvironmentVariable(name); }

class Driver : public QObject {
    Q_OBJECT
public:
    Driver() {
        report_path_ = env("NIMBREL_E2E_REPORT");
        mode_ = env("NIMBREL_E2E_MODE");
        if (mode_.isEmpty()) mode_ = QStringLiteral("run");
        // The event loop is not running yet: begin once it is.
        QMetaObject::invokeMethod(this, &Driver::begin, Qt::QueuedConnection);
    }

private:
    using Check = std::function<bool()>;
    struct Step {
        QString what;
        Check done;  // polled until it returns true
    };

    void begin() {
        build_steps();
        connect(&timer_, &QTimer::timeout, this, &Driver::tick);
        timer_.start(TICK_MS);
        step_clock_.start();
    }

    QWidget* window() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("App")) return w;
        return nullptr;
    }
    template <class T>
    T* child(const char* name) {
        QWidget* w = window();
        return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    QString label_text(const char* name) {
        auto* l = child<QLabel>(name);
        return l ? l->text() : QString();
    }

    void note(const QString& key, const QString& value) {
        QFile f(report_path_);
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            QString v = value;
            v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
            QTextStream(&f) << key << '=' << v << '\n';
        }
    }

    [[noreturn]] void fail(const QString& why) {
        note(QStringLiteral("failed"), why);
        std::fprintf(stderr, "e2e driver: %s\n", qPrintable(why));
        std::fflush(stderr);
        std::_Exit(3);
    }

    void screenshot(const char* env_name) {
        const QString path = env(env_name);
        if (path.isEmpty()) return;
        QWidget* w = window();
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect r = w->frameGeometry();
        const QPixmap shot = screen->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        if (!shot.save(path, "PNG")) fail(QStringLiteral("could not save ") + path);
    }

    void save_preview() {
        const QString path = env("NIMBREL_E2E_PREVIEW");
        if (path.isEmpty()) return;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) fail(QStringLiteral("could not write ") + path);
        f.write(child<QPlainTextEdit>("txt_out")->toPlainText().toUtf8());
    }

    // Clicks a button once the current events are handled: a click that
    // opens a modal dialog must not block the driver.
    void click_later(const char* name) {
        auto* b = child<QPushButton>(name);
        if (!b) fail(QStringLiteral("no button ") + QLatin1String(name));
        QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
    }

    // A step that opens a row's chooser, answers its dialog with `path` and
    // waits until the row shows it.
    void add_choice(const char* row, const QString& title, const QString& path, bool folder) {
        if (path.isEmpty()) return;
        const QByteArray choose = QByteArray(row) + "_choose";
        const QByteArray label = QByteArray(row) + "_label";
        steps_.push_back({QStringLiteral("open ") + title, [this, choose] {
                              click_later(choose.constData());
                              return true;
                          }});
        steps_.push_back({QStringLiteral("answer ") + title, [this, title, path, folder] {
                              auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                              if (!dlg) return false;
                              if (dlg->windowTitle() != title)
                                  fail(QStringLiteral("dialog title: ") + dlg->windowTitle());
                              if (!folder) {
                                  const QStringList expected = {QStringLiteral("Tekstbestanden (*.txt)"),
                                                                QStringLiteral("Alle bestanden (*.*)")};
                                  if (dlg->nameFilters() != expected)
                                      fail(QStringLiteral("dialog filters: ") +
                                           dlg->nameFilters().join(QLatin1String(";;")));
                              }
                              auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                              if (!edit) fail(QStringLiteral("file dialog without a name field"));
                              edit->setText(path);
                              QMetaObject::invokeMethod(dlg, &QDialog::accept, Qt::QueuedConnection);
                              return true;
                          }});
        steps_.push_back({QStringLiteral("label of ") + title, [this, label, path] {
                              return label_text(label.constData()) == path;
                          }});
    }

    void build_steps() {
        steps_.push_back({QStringLiteral("window ready"), [this] {
                              auto* run = child<QPushButton>("btn_run");
                              if (!run) return false;
                              const QString status = label_text("progress_label");
                              if (status.startsWith(QStringLiteral("Initialisatie mislukt")))
                                  fail(QStringLiteral("warm-up failed: ") + status);
                              if (status != QStringLiteral("Klaar voor gebruik.") || !run->isEnabled())
                                  return false;
                              note(QStringLiteral("ready_status"), status);
                              return true;
                          }});
        steps_.push_back({QStringLiteral("screenshot when ready"), [this] {
                              screenshot("NIMBREL_E2E_SHOT_READY");
                              return true;
                          }});
        if (mode_ == QLatin1String("start")) {
            steps_.push_back({QStringLiteral("look at the window"), [this] {
                                  note(QStringLiteral("logo"), child<QLabel>("logo") ? QStringLiteral("yes")
                                                                                     : QStringLiteral("no"));
                                  note(QStringLiteral("window_icon"), window()->windowIcon().isNull()
                                                                          ? QStringLiteral("no")
                                                                          : QStringLiteral("yes"));
                                  // The run button can be brought into view and
                                  // lies on the screen.
                                  auto* scroll = child<QScrollArea>("scroll_area");
                                  auto* run = child<QPushButton>("btn_run");
                                  if (scroll) scroll->ensureWidgetVisible(run);
                                  return true;
                              }});
            steps_.push_back({QStringLiteral("run button on screen"), [this] {
                                  auto* run = child<QPushButton>("btn_run");
                                  const QRect on_screen(run->mapToGlobal(QPoint()), run->size());
                                  const bool reachable =
                                      !run->visibleRegion().isEmpty() &&
                                      run->screen()->availableGeometry().intersects(on_screen);
                                  note(QStringLiteral("run_button_reachable"),
                                       reachable ? QStringLiteral("yes") : QStringLiteral("no"));
                                  note(QStringLiteral("window_size"),
                                       QStringLiteral("%1x%2").arg(window()->width()).arg(window()->height()));
                                  screenshot("NIMBREL_E2E_SHOT_READY");
                                  note(QStringLiteral("done"), QStringLiteral("yes"));
                                  timer_.stop();
                                  window()->close();
                                  return true;
                              }});
            return;
        }
        add_choice("row_in", QStringLiteral("Kies invoerbestand (.txt)"), env("NIMBREL_E2E_INPUT"), false);
        add_choice("row_out", QStringLiteral("Kies uitvoermap"), env("NIMBREL_E2E_OUTPUT_DIR"), true);
        add_choice("row_log", QStringLiteral("Kies map voor logbestanden"), env("NIMBREL_E2E_LOG_DIR"), true);
        add_choice("row_extra", QStringLiteral("Kies patiëntenbestand (.txt)"), env("NIMBREL_E2E_PATIENTS"), false);
        // The click and the look at the busy state happen in one go: a short
        // run may end before the next tick.
        steps_.push_back({QStringLiteral("click run"), [this] {
                              auto* run = child<QPushButton>("btn_run");
                              run->click();
                              note(QStringLiteral("running_status"), label_text("progress_label"));
                              note(QStringLiteral("run_button_enabled_while_running"),
                                   run->isEnabled() ? QStringLiteral("yes") : QStringLiteral("no"));
                              note(QStringLiteral("run_button_text_while_running"), run->text());
                              // Not while closing during a run: the grab takes long
                              // enough for a short run to finish.
                              if (mode_ != QLatin1String("close_during_run"))
                                  screenshot("NIMBREL_E2E_SHOT_RUNNING");
                              if (mode_ == QLatin1String("close_during_run")) {
                                  note(QStringLiteral("closed_during_run"), QStringLiteral("yes"));
                                  timer_.stop();
                                  window()->close();
                              }
                              return true;
                          }});
        if (mode_ == QLatin1String("close_during_run")) return;
        steps_.push_back({QStringLiteral("result dialog"), [this] {
                              auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                              if (!box) return false;
                              note(QStringLiteral("dialog_title"), box->windowTitle());
                              note(QStringLiteral("dialog_text"), box->text());
                              note(QStringLiteral("status"), label_text("progress_label"));
                              note(QStringLiteral("counts"), label_text("lbl_stats"));
                              save_preview();
                              QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
                              return true;
                          }});
        steps_.push_back({QStringLiteral("dialog closed"), [this] {
                              return QApplication::activeModalWidget() == nullptr;
                          }});
        steps_.push_back({QStringLiteral("screenshot after the run"), [this] {
                              screenshot("NIMBREL_E2E_SHOT_DONE");
                              return true;
                          }});
        steps_.push_back({QStringLiteral("close"), [this] {
                              note(QStringLiteral("done"), QStringLiteral("yes"));
                              timer_.stop();
                              window()->close();
                              return true;
                          }});
    }

    void tick() {
        if (busy_) return;  // a step that opens a dialog re-enters the event loop
        busy_ = true;
        while (next_ < steps_.size()) {
            if (!steps_[next_].done()) {
                if (step_clock_.elapsed() > STEP_TIMEOUT_MS)
                    fail(QStringLiteral("timed out at step: ") + steps_[next_].what);
                break;
            }
            ++next_;
            step_clock_.restart();
            break;  // one step per tick: let the window react
        }
        busy_ = false;
    }

    QString report_path_;
    QString mode_;
    QTimer timer_;
    QElapsedTimer step_clock_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
};

class DriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "e2e_driver.json")
public:
    QObject* create(const QString& key, const QString&) override {
        if (key.compare(QLatin1String("nimbrele2e"), Qt::CaseInsensitive) != 0) return nullptr;
        return new Driver;
    }
};

}  // namespace

#include "e2e_driver.moc"
