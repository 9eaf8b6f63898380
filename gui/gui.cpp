/*
 * Turns a table of named widget styles into one application style sheet and installs it, and gives
 * widgets their style by name. make_table fills the rows, vq_style_table keeps them, rule_text
 * writes each as style sheet text and vq_style_sheet joins the pieces for apply_vq_theme.
 * set_vq_style writes a name into a widget's property, which the generated selectors match, so
 * neither it nor apply_vq_theme has to run first. The rules take hold on a widget with the object
 * name "main" and on those inside it. Two helpers stand apart: one finds resource files, one loads
 * Dutch toolkit texts.
 */
#include "gui/gui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace nimbrel::gui {

namespace {

// The marker file that an installed copy carries beside its executable.
constexpr const char* PACKAGED_MARKER = "nimbrel.packaged";

// The same property name is spelled out in the selectors that selectors() and rule_text() build; a
// rename has to change all three places, or no named style matches.
constexpr const char* STYLE_PROPERTY = "vqStyle";

// The length is passed along because a view need not end in a null: the frame name that rule_text
// cuts from "Card.TLabelframe.Label" is followed in memory by ".Label".
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool is_class_default(const StyleRow& row) {
    return row.name.find('.') == std::string_view::npos;
}

// Every rule reaches only the main window's frame "main" and the widgets
// inside it, so that the standard dialogs keep their own look. A named style
// reaches only the widgets that carry its name, and outranks the class
// default.
QStringList selectors(const StyleRow& row) {
    const QString cls = qs(row.widget_class);
    if (is_class_default(row)) return {QStringLiteral("#main ") + cls};
    const QString named = QStringLiteral("[vqStyle=\"%1\"]").arg(qs(row.name));
    // The first selector matches a widget inside "main", the second the "main" widget itself; a
    // descendant selector alone would miss a main frame that carries the style.
    return {QStringLiteral("#main ") + cls + named, cls + QStringLiteral("#main") + named};
}

// The selectors, each with `suffix` (a state or a sub-control), as one list.
QString with_suffix(const QStringList& alternatives, const QString& suffix = {}) {
    // A comma separates complete selectors, so the suffix goes on each one before joining; added
    // to the joined text it would reach just the last.
    QStringList out;
    for (const QString& a : alternatives) out << a + suffix;
    return out.join(QStringLiteral(", "));
}

QString font_declarations(const FontSpec& f) {
    return QStringLiteral("font-family: \"%1\"; font-size: %2pt; font-weight: %3;")
        .arg(qs(f.family))
        .arg(f.point_size)
        .arg(f.bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

QString state_selector(std::string_view state) {
    // Keeps the two states apart: a disabled Primary.TButton under the pointer matches :disabled
    // alone.
    if (state == "active") return QStringLiteral(":hover:enabled");
    if (state == "disabled") return QStringLiteral(":disabled");
    throw std::invalid_argument("unknown widget state: " + std::string(state));
}

// The caption of a labelled frame: "<frame style>.Label".
constexpr std::string_view CAPTION_SUFFIX = ".Label";

bool is_caption(const StyleRow& row) {
    // The length test comes first: with a shorter name the subtraction would wrap round and substr
    // would throw. Being strict, it also refuses a bare ".Label", which would leave no frame name.
    return row.widget_class == "QGroupBox" && row.name.size() > CAPTION_SUFFIX.size() &&
           row.name.substr(row.name.size() - CAPTION_SUFFIX.size()) == CAPTION_SUFFIX;
}

// Each row names only the settings it has; the rest keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::vector<StyleRow> make_table() {
    // The rows hold views and font pointers, not copies, so what they refer to must outlive the
    // table; string literals and the inline constants do.
    const StateValue button_hover{"active", VQ_HOVER};
    return {
        {.name = "App.TFrame", .widget_class = "QFrame", .background = VQ_BG},
        {.name = "Card.TFrame", .widget_class = "QFrame", .background = VQ_BG},
        {.name = "TLabel", .widget_class = "QLabel", .background = VQ_BG, .foreground = VQ_NAVY,
         .font = &base_font},
        {.name = "VQ.Muted.TLabel", .widget_class = "QLabel", .background = VQ_BG,
         .foreground = VQ_MUTED, .font = &base_font},
        {.name = "VQ.CardMuted.TLabel", .widget_class = "QLabel", .background = VQ_BG,
         .foreground = VQ_MUTED, .font = &base_font},
        {.name = "VQ.Card.TLabel", .widget_class = "QLabel", .background = VQ_BG,
         .foreground = VQ_NAVY, .font = &base_font},
        {.name = "VQ.Title.TLabel", .widget_class = "QLabel", .background = VQ_BG,
         .foreground = VQ_NAVY, .font = &title_font},
        {.name = "VQ.TitleOrange.TLabel", .widget_class = "QLabel", .background = VQ_BG,
         .foreground = VQ_ORANGE, .font = &title_font},
        {.name = "VQ.SubTitle.TLabel", .widget_class = "QLabel", .background = VQ_BG,
         .foreground = VQ_NAVY, .font = &sub_title_font},
        {.name = "Card.TLabelframe", .widget_class = "QGroupBox", .background = VQ_BG,
         .border_width = 1, .relief = "solid"},
        {.name = "Card.TLabelframe.Label", .widget_class = "QGroupBox", .background = VQ_BG,
         .foreground = VQ_NAVY, .font = &group_font},
        {.name = "TButton", .widget_class = "QPushButton", .font = &base_font},
        {.name = "Primary.TButton", .widget_class = "QPushButton", .background = VQ_ORANGE,
         .foreground = "white", .font = &button_font, .pad_x = 16, .pad_y = 10,
         .border_width = 0, .relief = "flat",
         .background_map = {{"active", VQ_ORANGE_DARK}, {"disabled", VQ_DISABLED}},
         .foreground_map = {{"disabled", "white"}}},
        {.name = "Secondary.TButton", .widget_class = "QPushButton", .background = VQ_BG,
         .foreground = VQ_NAVY, .font = &base_font, .pad_x = 12, .pad_y = 8, .border_width = 1,
         .relief = "solid", .background_map = {button_hover}},
        {.name = "Icon.TButton", .widget_class = "QPushButton", .background = VQ_BG,
         .foreground = VQ_NAVY, .font = &base_font, .pad_x = 8, .pad_y = 6, .border_width = 1,
         .relief = "solid", .background_map = {button_hover}},
        {.name = "ChromeCheck.TCheckbutton", .widget_class = "QCheckBox",
         .background = VQ_SURFACE, .foreground = VQ_NAVY, .font = &base_font, .pad_x = 4,
         .pad_y = 2},
        {.name = "TCheckbutton", .widget_class = "QCheckBox", .background = VQ_SURFACE,
         .foreground = VQ_NAVY, .font = &base_font, .pad_x = 4, .pad_y = 2},
        {.name = "VQ.Horizontal.TProgressbar", .widget_class = "QProgressBar",
         .background = VQ_ORANGE, .trough = VQ_BORDER, .thickness = 16, .bar_size = 60},
    };
}

#pragma GCC diagnostic pop

// The style sheet text of one row.
QString rule_text(const StyleRow& row) {
    QString out;
    if (is_caption(row)) {
        // The caption is drawn in the frame's font; its colours go to the
        // frame's title sub-control.
        const std::string_view frame = row.name.substr(0, row.name.size() - CAPTION_SUFFIX.size());
        // Selects the frame by its own style name: "Card.TLabelframe.Label" has 22 characters, and
        // cutting 6 leaves "Card.TLabelframe", the name that the frame widget carries.
        const QString frame_sel = QStringLiteral("#main QGroupBox[vqStyle=\"%1\"]").arg(qs(frame));
        if (row.font) out += QStringLiteral("%1 { %2 }\n").arg(frame_sel, font_declarations(*row.font));
        // With the margin as origin, the caption sits in the 12-pixel top margin that the frame's
        // own row reserves further down.
        QString decl = QStringLiteral(
            "subcontrol-origin: margin; subcontrol-position: top left; left: 10px; padding: 0px 4px;");
        if (!row.background.empty()) decl += QStringLiteral(" background-color: %1;").arg(qs(row.background));
        if (!row.foreground.empty()) decl += QStringLiteral(" color: %1;").arg(qs(row.foreground));
        out += QStringLiteral("%1::title { %2 }\n").arg(frame_sel, decl);
        return out;
    }

    const QStringList sel = selectors(row);
    QStringList decl;
    if (row.widget_class == "QProgressBar") {
        // The plain colour is the bar's; the widget's own background is the trough.
        if (!row.trough.empty()) decl << QStringLiteral("background-color: %1;").arg(qs(row.trough));
        decl << QStringLiteral("border: none;");
        if (row.thickness >= 0)
            decl << QStringLiteral("min-height: %1px; max-height: %1px;").arg(row.thickness);
    } else if (!row.background.empty()) {
        decl << QStringLiteral("background-color: %1;").arg(qs(row.background));
    }
    if (!row.foreground.empty()) decl << QStringLiteral("color: %1;").arg(qs(row.foreground));
    if (row.font) decl << font_declarations(*row.font);
    // Style sheets take the vertical value first: pad_x 16 and pad_y 10 give "padding: 10px
    // 16px;". With one of the two unset, no padding is written.
    if (row.pad_x >= 0 && row.pad_y >= 0)
        decl << QStringLiteral("padding: %1px %2px;").arg(row.pad_y).arg(row.pad_x);
    // An unset width (-1) with an empty relief matches neither branch, so the row says nothing
    // about its border; Card.TLabelframe, with 1 and "solid", gets a one-pixel line in the theme's
    // colour.
    if (row.border_width > 0 && row.relief == "solid") {
        decl << QStringLiteral("border: %1px solid %2;").arg(row.border_width).arg(QLatin1String(VQ_THEME_BORDER));
    } else if (row.border_width == 0 || row.relief == "flat") {
        decl << QStringLiteral("border: none;");
    }
    if (row.widget_class == "QGroupBox") {
        // Room for the caption that sits on the top border.
        decl << QStringLiteral("margin-top: 12px; padding-top: 10px;");
    }
    if (!decl.isEmpty()) out += QStringLiteral("%1 { %2 }\n").arg(with_suffix(sel), decl.join(QLatin1Char(' ')));

    // The filled part is a sub-control and needs a rule of its own. bar_size does not enter the
    // sheet: the busy bar reads it from the row when painting.
    if (row.widget_class == "QProgressBar" && !row.background.empty())
        out += QStringLiteral("%1 { background-color: %2; }\n")
                   .arg(with_suffix(sel, QStringLiteral("::chunk")), qs(row.background));

    // State maps: the first pair whose state holds applies. Rules written
    // later win among equally specific selectors, so the pairs are written
    // last to first.
    auto write_map = [&](const std::vector<StateValue>& map, const char* property) {
        // Primary.TButton thus writes :disabled first and :hover:enabled after it. Both carry a
        // pseudo-class, so they outrank the plain rule above.
        for (auto it = map.rbegin(); it != map.rend(); ++it) {
            out += QStringLiteral("%1 { %2: %3; }\n")
                       .arg(with_suffix(sel, state_selector(it->state)), QLatin1String(property),
                            qs(it->value));
        }
    };
    write_map(row.background_map, "background-color");
    write_map(row.foreground_map, "color");
    return out;
}

}  // namespace

QFont to_qfont(const FontSpec& spec) {
    QFont f(qs(spec.family));
    f.setPointSize(spec.point_size);
    f.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    return f;
}

const std::vector<StyleRow>& vq_style_table() {
    // Built on the first call and const from then on, so the references that vq_style hands out
    // stay valid.
    static const std::vector<StyleRow> table = make_table();
    return table;
}

const StyleRow& vq_style(std::string_view name) {
    const auto& table = vq_style_table();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const StyleRow& r) { return r.name == name; });
    if (it == table.end()) throw std::out_of_range("unknown style: " + std::string(name));
    return *it;
}

QString vq_style_sheet() {
    QString sheet;
    // A class default may follow a named style: ChromeCheck.TCheckbutton comes before
    // TCheckbutton, yet wins on its widgets, as its property selector makes it more specific.
    for (const StyleRow& row : vq_style_table()) sheet += rule_text(row);
    return sheet;
}

// The lookup comes before the property is written, so an unknown name throws and leaves the widget
// with the style it had. The widget must not be null.
void set_vq_style(QWidget* widget, std::string_view name) {
    vq_style(name);  // refuses a name outside the table
    widget->setProperty(STYLE_PROPERTY, qs(name));
    // A property selector is evaluated at polish time: polish again so that
    // a change of style shows at once.
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

QString vq_style_of(const QWidget* widget) {
    return widget->property(STYLE_PROPERTY).toString();
}

QString resource_path(const QString& relative_path) {
    QString base;
    // applicationDirPath needs the application object; before one exists, the working directory
    // serves as the base.
    if (QCoreApplication::instance()) {
        const QString app_dir = QCoreApplication::applicationDirPath();
        if (!app_dir.isEmpty() && QFileInfo::exists(QDir(app_dir).filePath(PACKAGED_MARKER)))
            base = app_dir;
    }
    if (base.isEmpty()) base = QDir::currentPath();
    return QDir::toNativeSeparators(QDir(base).filePath(relative_path));
}

bool install_dutch_translations() {
    // Set on each call and before the translation is tried, so Dutch number and date formats apply
    // even when the result is false.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    static QTranslator* translator = nullptr;
    // The pointer is filled after a successful load, so a repeated call installs nothing twice,
    // while a failed one can be tried again.
    if (translator) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

QStyle* apply_vq_theme(QWidget* root) {
    // The base style; when it is not available the current one stays.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));

    // Changes a copy, so the root's other palette roles keep their values; the fill flag below
    // makes the root paint the Window colour.
    QPalette pal = root->palette();
    pal.setColor(QPalette::Window, QColor(VQ_BG));
    root->setPalette(pal);
    root->setAutoFillBackground(true);

    // Serves widgets whose style row names no font; a rule that names one overrides it.
    QApplication::setFont(to_qfont(base_font));
    qApp->setStyleSheet(vq_style_sheet());
    // Fetched last, because setStyle and setStyleSheet can each replace the style object. The
    // application owns it.
    return QApplication::style();
}

}  // namespace nimbrel::gui
