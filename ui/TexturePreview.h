#pragma once

#include "imaging/TextureRenderer.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class TPreviewPicture;

// What the preview is to show: the texture selected in the main window, or why there is none.
struct TPreviewTexture {
    QString Name;
    std::optional<TRenderSubject> Subject;
    QString Problem; // when there is no subject
};

// The preview: a window of its own, not modal, showing the texture selected in the main window as
// the game draws it, through the renderer, playing in real time. Its clock is one for the whole
// window: choosing another texture keeps the time, so animations stay in step as in the game.
class TTexturePreview : public QWidget {
    Q_OBJECT

public:
    static constexpr int TickMilliseconds = 50; // the liquid's steps, and the GIF's

    using TSource = std::function<TPreviewTexture()>;

    // Source tells what the main window has selected; the preview asks it again at each
    // FollowSelection.
    TTexturePreview(QWidget* Owner, TSource Source);
    ~TTexturePreview() override;

    // Takes up the texture the main window now has selected.
    void FollowSelection();
    // The clock's time, in seconds.
    double Time() const;
    // The options the controls give, at the clock's time.
    TRenderOptions Options() const;

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    void BuildControls();
    void ConnectControls();
    void ApplyRememberedChoices();
    void RememberChoices() const;
    void PlayToggled(bool Playing);
    void TimeEdited(double Seconds);
    void Tick();
    void UpdateTimer();
    void Redraw();
    void ShowTime();
    // The line under the picture: what the game does with the texture.
    QString Description(const TRenderOptions& Now) const;

    TSource Source;
    QString Name;
    std::optional<TTextureRenderer> Renderer;
    QString Problem;

    // The clock: Offset seconds, plus the time since Running started while playing.
    QElapsedTimer Running;
    double Offset = 0;
    bool Playing = true;

    QTimer* Ticker = nullptr;
    TPreviewPicture* Picture = nullptr;
    QLabel* Line = nullptr;
    QPushButton* Play = nullptr;
    QDoubleSpinBox* TimeBox = nullptr;
    QSpinBox* Zoom = nullptr;
    QSpinBox* Tile = nullptr;
    QCheckBox* Light = nullptr;
    QSpinBox* LightRow = nullptr;
    QDoubleSpinBox* Distance = nullptr;
    QLabel* SubMipShown = nullptr;
    QCheckBox* Alternate = nullptr;
    QCheckBox* OpaqueFences = nullptr;
};
