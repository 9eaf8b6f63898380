/*
 * Animates and paints a progress bar that also has a busy mode. Each timer tick advances a phase,
 * which block_x turns into a position; paintEvent draws the block there in the colours of the
 * style table. Mode and timer are independent: start() without set_mode leaves the determinate
 * look.
 */
#include "gui/progress_bar.h"

#include <QPainter>

#include "gui/gui.h"

namespace nimbrel::gui {

namespace {
const StyleRow& bar_style() { return vq_style("VQ.Horizontal.TProgressbar"); }

QColor colour(std::string_view hex) {
    return QColor(QString::fromUtf8(hex.data(), static_cast<qsizetype>(hex.size())));
}
}  // namespace

VqProgressBar::VqProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    connect(&timer_, &QTimer::timeout, this, &VqProgressBar::step);
}

void VqProgressBar::set_mode(Mode mode) {
    mode_ = mode;
    phase_ = 0;
    update();
}

void VqProgressBar::start(int interval_ms) {
    timer_.start(interval_ms);
}

void VqProgressBar::stop() {
    timer_.stop();
}

void VqProgressBar::step() {
    phase_ = (phase_ + 1) % (2 * STEPS_PER_SWEEP);
    update();
}

int VqProgressBar::block_length() const {
    return std::min(bar_style().bar_size, width());
}

int VqProgressBar::block_x() const {
    const int travel = width() - block_length();
    // Folds the phase into there and back: at width 300 with a 60-pixel block, phase 150 gives 50,
    // so the block stands at 240 * 50 / 100 = 120.
    const int along = phase_ <= STEPS_PER_SWEEP ? phase_ : 2 * STEPS_PER_SWEEP - phase_;
    return travel * along / STEPS_PER_SWEEP;
}

void VqProgressBar::paintEvent(QPaintEvent* event) {
    if (mode_ == Mode::Determinate) {
        QProgressBar::paintEvent(event);
        return;
    }
    const StyleRow& style = bar_style();
    QPainter p(this);
    p.fillRect(rect(), colour(style.trough));
    p.fillRect(QRect(block_x(), 0, block_length(), height()), colour(style.background));
}

}  // namespace nimbrel::gui
