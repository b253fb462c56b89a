/*
 * Runs the preview window: it asks Source for the selected texture, renders it with the options
 * read from the controls, and shows the frame with a line of text about it. FollowSelection
 * replaces the renderer; the ticker and the controls then lead to Redraw, which draws from that
 * renderer or, without one, shows Problem. The animation time is the sum of Offset and, during
 * play, the time Running has counted, so whatever changes the play state has to keep those two in
 * step.
 */
#include "ui/TexturePreview.h"

#include "core/Exception.h"
#include "platform/Application.h"
#include "platform/Settings.h"
#include "ui/PreviewPicture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QSize DefaultSize(480, 440);
constexpr double LongestTime = 1e6;      // seconds the time box takes
constexpr double FarthestDistance = 1e6; // world units the distance box takes

// A label whose text is also the accessible name of the control it is the buddy of.
QLabel* LabelFor(QWidget* Control, const QString& Text) {
    auto* Label = new QLabel(Text);
    Label->setBuddy(Control);
    Control->setAccessibleName(Text);
    return Label;
}

// The box has no parent yet; it gets its owner when BuildControls puts it into the layout, as do
// the other controls made here.
QSpinBox* NumberBox(const char* Name, int Low, int High) {
    auto* Box = new QSpinBox;
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setRange(Low, High);
    return Box;
}

QCheckBox* CheckBox(const char* Name, const QString& Text) {
    auto* Box = new QCheckBox(Text);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setAccessibleName(Text);
    return Box;
}

} // namespace

TTexturePreview::TTexturePreview(QWidget* Owner, TSource GivenSource)
    : QWidget(Owner, Qt::Window), Source(std::move(GivenSource)) {
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Preview"));
    // The order matters: the remembered values are set before any signal is connected, so
    // restoring them neither saves the choices again nor draws half-restored options.
    BuildControls();
    ApplyRememberedChoices();
    ConnectControls();
    Running.start();
}

TTexturePreview::~TTexturePreview() = default;

void TTexturePreview::BuildControls() {
    Picture = new TPreviewPicture;
    auto* Scroller = new QScrollArea;
    Scroller->setObjectName(QStringLiteral("PreviewScroller"));
    Scroller->setWidget(Picture);
    // The picture sizes itself to its texels times the zoom, and the area scrolls when that is
    // larger than the view.
    Scroller->setWidgetResizable(false);
    Scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Line = new QLabel;
    Line->setObjectName(QStringLiteral("PreviewLine"));
    Line->setWordWrap(true);
    Play = new QPushButton(QStringLiteral("Play"));
    Play->setObjectName(QStringLiteral("PreviewPlay"));
    Play->setAccessibleName(QStringLiteral("Play"));
    Play->setCheckable(true);
    Play->setChecked(true);
    TimeBox = new QDoubleSpinBox;
    TimeBox->setObjectName(QStringLiteral("PreviewTime"));
    TimeBox->setDecimals(2);
    TimeBox->setRange(0, LongestTime);
    // One step of the box is one tick of the timer, in seconds.
    TimeBox->setSingleStep(TickMilliseconds / 1000.0);
    TimeBox->setSuffix(QStringLiteral(" s"));
    Zoom = NumberBox("PreviewZoom", 1, 8);
    Tile = NumberBox("PreviewTile", 1, TTextureRenderer::MaxTile);
    Light = CheckBox("PreviewLight", QStringLiteral("Light"));
    LightRow = NumberBox("PreviewLightRow", 0, 63);
    Distance = new QDoubleSpinBox;
    Distance->setObjectName(QStringLiteral("PreviewDistance"));
    Distance->setDecimals(0);
    Distance->setRange(0, FarthestDistance);
    Distance->setSingleStep(16);
    SubMipShown = new QLabel;
    SubMipShown->setObjectName(QStringLiteral("PreviewSubMip"));
    Alternate = CheckBox("PreviewAlternate", QStringLiteral("Alternate"));
    OpaqueFences = CheckBox("PreviewOpaqueFences", QStringLiteral("Opaque fences"));

    auto* Controls = new QGridLayout;
    Controls->addWidget(Play, 0, 0);
    Controls->addWidget(LabelFor(TimeBox, QStringLiteral("Time")), 0, 1);
    Controls->addWidget(TimeBox, 0, 2);
    Controls->addWidget(LabelFor(Zoom, QStringLiteral("Zoom")), 0, 3);
    Controls->addWidget(Zoom, 0, 4);
    Controls->addWidget(LabelFor(Tile, QStringLiteral("Tile")), 0, 5);
    Controls->addWidget(Tile, 0, 6);
    Controls->addWidget(Light, 1, 0);
    Controls->addWidget(LabelFor(LightRow, QStringLiteral("Light row")), 1, 1);
    Controls->addWidget(LightRow, 1, 2);
    Controls->addWidget(LabelFor(Distance, QStringLiteral("Distance")), 1, 3);
    Controls->addWidget(Distance, 1, 4);
    Controls->addWidget(SubMipShown, 1, 5, 1, 2);
    Controls->addWidget(Alternate, 2, 0);
    Controls->addWidget(OpaqueFences, 2, 1, 1, 2);
    // Installing the layout on the window makes the window the parent of the widgets placed in it,
    // those of the nested grid included, so none of them is deleted by hand.
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(Scroller, 1);
    Layout->addWidget(Line);
    Layout->addLayout(Controls);
    Ticker = new QTimer(this);
    Ticker->setInterval(TickMilliseconds);
}

void TTexturePreview::ApplyRememberedChoices() {
    const TSettings::TPreviewChoices Choices = TSettings::PreviewChoices();
    resize(Choices.Size.isValid() ? Choices.Size : DefaultSize);
    Zoom->setValue(Choices.Zoom);
    // Nothing is connected yet, so the zoom box does not pass its value on; the picture is told
    // directly, and the light row box is enabled by hand below for the same reason.
    Picture->SetZoom(Choices.Zoom);
    Tile->setValue(Choices.Tile);
    Light->setChecked(Choices.Light);
    LightRow->setValue(Choices.LightRow);
    LightRow->setEnabled(Choices.Light);
    Distance->setValue(Choices.Distance);
    Alternate->setChecked(Choices.Alternate);
    OpaqueFences->setChecked(Choices.OpaqueFences);
}

void TTexturePreview::RememberChoices() const {
    TSettings::SetPreviewChoices({size(), Zoom->value(), Tile->value(), Light->isChecked(), LightRow->value(),
                                  Distance->value(), Alternate->isChecked(), OpaqueFences->isChecked()});
}

void TTexturePreview::ConnectControls() {
    connect(Ticker, &QTimer::timeout, this, [this] { TApplication::RunGuarded([this] { Tick(); }); });
    connect(Play, &QPushButton::toggled, this,
            [this](bool Checked) { TApplication::RunGuarded([&] { PlayToggled(Checked); }); });
    connect(TimeBox, &QDoubleSpinBox::valueChanged, this,
            [this](double Seconds) { TApplication::RunGuarded([&] { TimeEdited(Seconds); }); });
    // A new zoom needs no new frame, because the picture scales the one it already holds.
    connect(Zoom, &QSpinBox::valueChanged, this, [this](int Value) {
        Picture->SetZoom(Value);
        RememberChoices();
    });
    connect(Light, &QCheckBox::toggled, LightRow, &QWidget::setEnabled);
    // These choices alter the rendered frame itself, so each change is saved and then drawn at
    // once, even while paused.
    const auto Changed = [this] {
        TApplication::RunGuarded([this] {
            RememberChoices();
            Redraw();
        });
    };
    connect(Tile, &QSpinBox::valueChanged, this, Changed);
    connect(Light, &QCheckBox::toggled, this, Changed);
    connect(LightRow, &QSpinBox::valueChanged, this, Changed);
    connect(Distance, &QDoubleSpinBox::valueChanged, this, Changed);
    connect(Alternate, &QCheckBox::toggled, this, Changed);
    connect(OpaqueFences, &QCheckBox::toggled, this, Changed);
}

// Seconds of animation time. If play began with Offset at 3 and Running has counted 2 s since,
// this gives 5; while paused it stays at Offset, however long Running goes on.
double TTexturePreview::Time() const {
    return Offset + (Playing ? static_cast<double>(Running.nsecsElapsed()) / 1e9 : 0);
}

TRenderOptions TTexturePreview::Options() const {
    TRenderOptions Chosen;
    Chosen.Time = Time();
    Chosen.Tile = Tile->value();
    // With the light off, LightRow keeps the value a new TRenderOptions has, and the number in the
    // disabled box is not used.
    if (Light->isChecked())
        Chosen.LightRow = LightRow->value();
    Chosen.Alternate = Alternate->isChecked();
    Chosen.OpaqueFences = OpaqueFences->isChecked();
    Chosen.Distance = Distance->value();
    return Chosen;
}

void TTexturePreview::FollowSelection() {
    TPreviewTexture Selected = Source();
    Name = Selected.Name;
    Problem = Selected.Problem;
    // The old renderer goes first, so that a selection without a subject, or one the renderer
    // rejects, shows its problem and not the previous texture.
    Renderer.reset();
    if (Selected.Subject) {
        try {
            Renderer.emplace(std::move(*Selected.Subject));
        } catch (const Exception& Error) {
            Problem = QString::fromStdString(Error.Message());
        }
    }
    setWindowTitle(Name.isEmpty() ? QStringLiteral("Preview") : QStringLiteral("Preview - ") + Name);
    Redraw();
}

void TTexturePreview::PlayToggled(bool Checked) {
    // Time() must be read before Playing changes. On pausing, it moves the seconds counted so far
    // into Offset; on starting, it leaves Offset as it is, and the restart below drops the time
    // spent paused.
    Offset = Time();
    Playing = Checked;
    Running.restart();
    UpdateTimer();
    ShowTime();
    Redraw();
}

// Setting the time pauses, and shows that time.
void TTexturePreview::TimeEdited(double Seconds) {
    Offset = Seconds;
    Running.restart();
    if (Playing) {
        // Without the blocker, unchecking the button would run PlayToggled, which would add the
        // moment elapsed since the restart to the chosen time and draw an extra frame.
        const QSignalBlocker Quiet(Play);
        Play->setChecked(false);
        Playing = false;
        UpdateTimer();
    }
    Redraw();
}

void TTexturePreview::Tick() {
    ShowTime();
    Redraw();
}

void TTexturePreview::ShowTime() {
    // A value set from here must not reach TimeEdited, which would take it for the user's edit and
    // pause the animation at the first tick. The box rounds to two decimals, but Offset and
    // Running keep the exact time.
    const QSignalBlocker Quiet(TimeBox);
    TimeBox->setValue(Time());
}

void TTexturePreview::UpdateTimer() {
    // Only the redrawing stops while the window is hidden. Running is not touched, so an animation
    // that was playing has moved on by the hidden time when the window is shown again.
    if (Playing && isVisible())
        Ticker->start();
    else
        Ticker->stop();
}

void TTexturePreview::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    UpdateTimer();
}

void TTexturePreview::hideEvent(QHideEvent* Event) {
    // Resizing the window saves nothing by itself, so its last size is stored here.
    RememberChoices();
    UpdateTimer();
    QWidget::hideEvent(Event);
}

void TTexturePreview::Redraw() {
    // The options, and the time in them, are read once, so that the sub-mip label, the frame and
    // the description all speak of the same moment.
    const TRenderOptions Now = Options();
    SubMipShown->setText(QStringLiteral("Sub-mip %1").arg(TTextureRenderer::SubMipLevel(Now) + 1));
    if (Renderer) {
        try {
            Picture->SetFrame(Renderer->Frame(Now));
            Line->setText(Description(Now));
            return;
        } catch (const Exception& Error) {
            Problem = QString::fromStdString(Error.Message());
            // Dropping the renderer keeps later ticks from repeating the failure. The message
            // stays in Problem, and the picture stays empty, until FollowSelection makes a new
            // renderer.
            Renderer.reset();
        }
    }
    Picture->Clear();
    Line->setText(Problem);
}

// Needs a renderer, so Redraw calls it only while there is one. The order of the tests sets which
// text wins: a refusal of the map comes before everything else, then flat drawing, and only then
// the texture's kind.
QString TTexturePreview::Description(const TRenderOptions& Now) const {
    const TRenderSubject& Subject = Renderer->Subject();
    if (!Subject.Refusal.empty())
        return QStringLiteral("The game refuses this map: ") + QString::fromLatin1(Subject.Refusal);
    const QString Animation = QString::fromLatin1(Subject.AnimationName);
    if (Renderer->ShownFlat())
        return Subject.Kind == TTextureKind::Sky
                   ? QStringLiteral("Sky: Half-Life draws the map's sky box here, not this texture; shown flat")
                   : QStringLiteral("Water: Half-Life draws it with waves of its own; shown flat");
    switch (Subject.Kind) {
    case TTextureKind::Random:
        return QStringLiteral(
                   "Random tiling %1: each face shows one of its %2 frames, chosen at random; this one shown")
            .arg(Animation)
            .arg(Subject.Frames.size());
    case TTextureKind::Animated:
        // A count of zero would read as a frame out of 0, so this case has a text of its own.
        if (Renderer->FrameCount(Now) == 0)
            return QStringLiteral("Animation %1: drawn still, a later texture of its name takes its frame")
                .arg(Animation);
        return QStringLiteral("Animation %1: frame %2 of %3, 0.2 s a frame")
            .arg(Animation)
            .arg(Renderer->FrameNumber(Now))
            .arg(Renderer->FrameCount(Now));
    case TTextureKind::Liquid:
        return QStringLiteral("Liquid: unlit, warped");
    case TTextureKind::Sky:
        return QStringLiteral("Sky: front layer over back layer");
    case TTextureKind::Transparent:
        return OpaqueFences->isChecked()
                   ? QStringLiteral("Fence: index 255 drawn in its colour, as the original engine")
                   : QStringLiteral("Fence: index 255 is see-through");
    default:
        return QStringLiteral("Wall: lit by the map's light, smaller sub-mips far away");
    }
}
