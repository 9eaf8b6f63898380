/*
 * Paints a label whose text is cut to the room it has, and colours replacement markers in a text
 * document by group. The label keeps its whole text and works out the cut again at each paint, so
 * a resize leaves no stale result. For the highlighter, a regular expression finds a marker,
 * group_of_tag looks up its tag in one table and review_format looks up the group in a second.
 * Only the group strings join the two tables, so a group must be spelled alike in both to get its
 * tint.
 */
#include "gui/widgets.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>

#include <array>

#include "gui/gui.h"

namespace nimbrel::gui {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    // With the Ignored policy a long text cannot widen the layout; minimumSizeHint gives width 0,
    // so the label can also shrink below its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString ElidedLabel::shown_text() const {
    const QFontMetrics fm = fontMetrics();
    const int width = contentsRect().width();
    const QString& full = text();
    if (mode_ != Qt::ElideMiddle || fm.horizontalAdvance(full) <= width)
        return fm.elidedText(full, mode_, width);
    // A path: cut its folders, keeping the file name whole while it fits.
    // A text without folders is no path: it loses its end.
    const qsizetype slash = std::max(full.lastIndexOf(QLatin1Char('/')), full.lastIndexOf(QLatin1Char('\\')));
    if (slash < 0) return fm.elidedText(full, Qt::ElideRight, width);
    // A slash at index 0 leaves no folder to cut, so such a text takes the plain elision at the
    // end.
    if (slash > 0) {
        const QString tail = QChar(0x2026) + full.mid(slash);
        const int room = width - fm.horizontalAdvance(tail);
        if (room > 0) {
            // The head's own ellipsis is dropped below, as the tail brings one, so its width is
            // granted on top. With width 100, tail 60 and ellipsis 10, room is 40 and the head may
            // take 50, of which 40 remain.
            const QString head = fm.elidedText(full.left(slash), Qt::ElideRight, room + fm.horizontalAdvance(QChar(0x2026)));
            if (head.endsWith(QChar(0x2026))) return head.chopped(1) + tail;
        }
    }
    return fm.elidedText(full, mode_, width);
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // Style sheet background and border come first, under the text.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                          isEnabled(), shown_text(), foregroundRole());
}

void set_text_with_tooltip(QLabel* label, const QString& text) {
    label->setText(text);
    label->setToolTip(text);
}

namespace {

struct TagGroup {
    const char* tag;
    std::string_view group;
};

// The engine's tags and the two pseudonym kinds, by group.
constexpr std::array<TagGroup, 9> TAG_GROUPS = {{
    {"PERSOON", "names"},
    {"LOCATIE", "locations"},
    {"INSTELLING", "institutions"},
    {"DATUM", "dates"},
    {"LEEFTIJD", "ages"},
    {"IDENTIFICATIE", "identifiers"},
    {"TELEFOONNUMMER", "phone_numbers"},
    {"E-MAILADRES", "email_addresses"},
    {"URL", "urls"},
}};

// A palette colour laid over the preview's background at `alpha`.
QColor tint(const char* colour, double alpha) {
    const QColor top(colour);
    const QColor under(VQ_SURFACE);
    // Adding 0.5 before the cast rounds to nearest: 0 over 255 at alpha 0.5 gives 128.
    auto mix = [&](int a, int b) { return static_cast<int>(a * alpha + b * (1 - alpha) + 0.5); };
    return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()),
                  mix(top.blue(), under.blue()));
}

struct Tint {
    std::string_view group;
    const char* colour;
    double alpha;
    const char* underline;  // nullptr: none
};

// Persons in the strong accent, places and institutions in navy, dates and
// ages in the light accent, numbers and addresses in grey; an underline
// tells neighbours of one hue apart.
constexpr std::array<Tint, 9> TINTS = {{
    {"names", VQ_ORANGE, 0.50, nullptr},
    {"locations", VQ_NAVY, 0.25, nullptr},
    {"institutions", VQ_NAVY, 0.12, VQ_NAVY},
    {"dates", VQ_ORANGE, 0.22, nullptr},
    {"ages", VQ_ORANGE, 0.22, VQ_ORANGE_DARK},
    {"identifiers", VQ_MUTED, 0.35, nullptr},
    {"phone_numbers", VQ_MUTED, 0.18, nullptr},
    {"email_addresses", VQ_MUTED, 0.18, VQ_MUTED},
    {"urls", VQ_BORDER, 1.0, VQ_NAVY},
}};

}  // namespace

// The match is exact and case-sensitive. The view returned points at a string literal, so it
// outlives the call.
std::optional<std::string_view> group_of_tag(const QString& tag) {
    for (const TagGroup& t : TAG_GROUPS)
        if (tag == QLatin1String(t.tag)) return t.group;
    return std::nullopt;
}

QTextCharFormat review_format(std::string_view group) {
    QTextCharFormat format;
    for (const Tint& t : TINTS) {
        if (t.group != group) continue;
        format.setBackground(tint(t.colour, t.alpha));
        format.setForeground(QColor(VQ_NAVY));
        if (t.underline) {
            format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            format.setUnderlineColor(QColor(t.underline));
        }
    }
    // A group without a row in TINTS gets an empty format, which changes nothing.
    return format;
}

void ReviewHighlighter::highlightBlock(const QString& text) {
    static const QRegularExpression replacement(
        QStringLiteral(R"(\{([A-Z][A-Z-]*)-[0-9]+\}|<([A-Z]+)_[0-9]+>)"));
    for (auto it = replacement.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Both alternatives need at least one letter, so an empty first capture means the
        // angle-bracket form matched. In "{E-MAILADRES-2}" the pattern gives back the last hyphen,
        // leaving "E-MAILADRES".
        const QString tag = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (const auto group = group_of_tag(tag))
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()),
                      review_format(*group));
    }
}

}  // namespace nimbrel::gui
