// The window's progress bar: determinate like any progress bar, or busy, when
// a block of the style's bar size moves to and fro, one step per timer tick.
#pragma once

#include <QProgressBar>
#include <QTimer>

namespace nimbrel::gui {

class VqProgressBar : public QProgressBar {
    Q_OBJECT
public:
    enum class Mode { Determinate, Indeterminate };

    // Steps for one sweep of the block from one end to the other.
    static constexpr int STEPS_PER_SWEEP = 100;

    explicit VqProgressBar(QWidget* parent = nullptr);

    void set_mode(Mode mode);
    Mode mode() const { return mode_; }

    // Starts the busy animation with one step every `interval_ms`.
    void start(int interval_ms);
    // Stops the animation; the block stays where it is.
    void stop();
    bool running() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }

    // One step of the animation.
    void step();
    // Left edge of the moving block, in pixels from the left end.
    int block_x() const;
    int block_length() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Mode mode_ = Mode::Determinate;
    int phase_ = 0;  // 0 .. 2 * STEPS_PER_SWEEP - 1: there and back
    QTimer timer_;
};

}  // namespace nimbrel::gui
