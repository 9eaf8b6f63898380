// The house style of the desktop window: the palette, the fonts, the named
// widget styles and where the window's resource files are found.
//
// Every themed widget carries its style name in the dynamic property
// "vqStyle" (set_vq_style). One application style sheet, generated from the
// style table below, keys on that property, so the look of the window is
// defined in this one table.
#pragma once

#include <QFont>
#include <QString>

#include <string_view>
#include <vector>

class QStyle;
class QWidget;

namespace nimbrel::gui {

// Palette.
inline constexpr const char* VQ_NAVY = "#1F2D54";
inline constexpr const char* VQ_ORANGE = "#EA590C";
inline constexpr const char* VQ_ORANGE_DARK = "#D45100";
inline constexpr const char* VQ_BG = "#FFFFFF";
inline constexpr const char* VQ_SURFACE = "#F6F8FB";
inline constexpr const char* VQ_BORDER = "#E3E8F0";
inline constexpr const char* VQ_MUTED = "#5A6575";
inline constexpr const char* VQ_DISABLED = "#F2B79D";

// Background of secondary and icon buttons under the pointer.
inline constexpr const char* VQ_HOVER = "#EFF3F8";
// Colour of a "solid" border where no style names one: the base theme's.
inline constexpr const char* VQ_THEME_BORDER = "#9E9A91";

// Returns the absolute path of a resource file; `relative_path` is relative
// to the application's resources. Installed (a "nimbrel.packaged" marker
// beside the executable), the resources lie beside the executable; otherwise
// they are looked up below the current working directory at the call. The
// file need not exist.
QString resource_path(const QString& relative_path);

// Installs the house style on the application of `root`: the "Fusion" base
// style when available, the root's background, the window-wide default font
// and the style sheet of the style table. Returns the application's style.
QStyle* apply_vq_theme(QWidget* root);

// Makes the toolkit's own texts (standard dialogs, context menus) Dutch:
// sets the default locale and loads the toolkit's Dutch translation from its
// translations folder. False when that translation is not installed. Needs
// the application object.
bool install_dutch_translations();

// Fonts: all of the family "Segoe UI" (the platform substitutes another
// family where that one is missing).
struct FontSpec {
    std::string_view family;
    int point_size;
    bool bold;
};

inline constexpr FontSpec base_font{"Segoe UI", 11, false};
inline constexpr FontSpec title_font{"Segoe UI", 22, true};
inline constexpr FontSpec sub_title_font{"Segoe UI", 14, true};
inline constexpr FontSpec group_font{"Segoe UI", 12, true};
inline constexpr FontSpec button_font{"Segoe UI", 11, true};

QFont to_qfont(const FontSpec& spec);

// A state and the value that applies while it holds. "active": the pointer
// is over an enabled widget; "disabled": the widget is disabled.
struct StateValue {
    std::string_view state;
    std::string_view value;
};

// One named style. A name without a prefix ("TLabel") is the default of
// every widget of its class; a derived name ("VQ.Muted.TLabel") takes what
// it does not set from that default. Empty texts and negative numbers mean
// "not set".
struct StyleRow {
    std::string_view name;
    std::string_view widget_class;  // the Qt class the style applies to
    std::string_view background;
    std::string_view foreground;
    const FontSpec* font = nullptr;
    int pad_x = -1;
    int pad_y = -1;
    int border_width = -1;
    std::string_view relief;      // "solid" or "flat"
    std::vector<StateValue> background_map;  // first matching state wins
    std::vector<StateValue> foreground_map;
    std::string_view trough;      // progress bar trough colour
    int thickness = -1;           // progress bar height
    int bar_size = -1;            // length of the moving block when busy
};

// The style table, in the order in which the styles are configured.
const std::vector<StyleRow>& vq_style_table();

// The row named `name`; throws std::out_of_range for an unknown name.
const StyleRow& vq_style(std::string_view name);

// The application style sheet generated from the style table.
QString vq_style_sheet();

// Gives `widget` the named style (which must be in the table) and applies
// it at once, also when the widget had another style before.
void set_vq_style(QWidget* widget, std::string_view name);

// The name of the style that `widget` carries, empty when none.
QString vq_style_of(const QWidget* widget);

}  // namespace nimbrel::gui
