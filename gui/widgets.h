// Widgets of the main window beyond the toolkit's own: a label that elides a
// text too long for it, and the review tint of the preview, which marks each
// replacement by the group it belongs to.
#pragma once

#include <QLabel>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <optional>
#include <string_view>

namespace nimbrel::gui {

// A one-line label that shows as much of its text as fits, with "…" in the
// place of the rest (in the middle for paths, at the right for status
// lines). text() stays the whole text.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);
    // The text as painted at the label's present width.
    QString shown_text() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode mode_;
};

// Sets the label's text and gives it the whole text as its tooltip, so that
// an elided text can still be read in full.
void set_text_with_tooltip(QLabel* label, const QString& text);

// The filter group (a key of FILTER_GROUPS) of a replacement tag: the
// engine's "PERSOON" of "{PERSOON-1}" or the pseudonym's "LOCATIE" of
// "<LOCATIE_001>". Nothing for an unknown tag.
std::optional<std::string_view> group_of_tag(const QString& tag);

// The tint of a group's replacements in the preview.
QTextCharFormat review_format(std::string_view group);

// Tints every replacement in a document: "{TAG-n}" from the engine and
// "<TAG_nnn>" from the name lists.
class ReviewHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override;
};

}  // namespace nimbrel::gui
