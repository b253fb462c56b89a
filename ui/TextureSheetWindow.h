#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/FaceCounts.h"
#include "bsp/MapTextures.h"
#include "imaging/TexturePalettes.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class TTextureSheetDelegate;
class TTextureSheetModel;

// What the texture sheet shows: the main window's open map, or none.
struct TSheetMap {
    QString FileName;      // the map's file's name, for the caption
    TBspMemLocation Image; // the whole map as the window holds it, its edits in it; no address: no map
    // The directory offset of each texture the main window lists, in its list's order: at most the
    // first 256, the largest offset moved last.
    std::vector<int32_t> Listed;
    // The palette of the textures that carry none of their own.
    TTexturePalette MapPalette = GameTexturePalette();
};

// The texture sheet: a window of its own, not modal, "Textures - MAP", with every slot of the open
// map's texture directory as a cell like the command line's sheet, in a list view in icon mode
// whose cells are drawn as they come into view; a filter (part of a name, or a kind: + * sky {) and
// the command line's sorts. A click picks that texture in the main window, a double-click also
// opens the preview; it follows the main window's selection, its edits and another map.
class TTextureSheetWindow : public QWidget {
    Q_OBJECT

public:
    using TSource = std::function<TSheetMap()>;

    // Source tells what the main window has open; the sheet asks it again at each FollowMap, and
    // before each paint, so that it never draws from a map that is gone.
    TTextureSheetWindow(QWidget* Owner, TSource Source);
    ~TTextureSheetWindow() override;

    // Takes up the map the main window has open now, with its edits; while hidden, once shown.
    void FollowMap();
    // Shows the main window's texture ListIndex (its list's row) as the sheet's current cell.
    void FollowSelection(int ListIndex);
    // Outlines the full-bright texels of every cell, as the main window's option asks.
    void SetFullBrights(bool Outlined);

signals:
    // The user clicked, or double-clicked, the cell of the main window's texture ListIndex.
    void Picked(int ListIndex);
    void Opened(int ListIndex);

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildControls();
    void ConnectControls();
    void ReadMap();
    bool MapIsCurrent() const;
    void ShowCount();
    // The main window's row of directory slot Slot; none for a slot past those it lists.
    std::optional<int> ListIndexOf(size_t Slot) const;
    std::optional<size_t> SlotOf(int ListIndex) const;
    void CellClicked(const QModelIndex& Index, bool Twice);

    TSource Source;
    TSheetMap Shown;
    std::unique_ptr<TMapTextures> Textures;
    bool Stale = true; // the map changed while the sheet was hidden

    TTextureSheetModel* Model = nullptr;
    TTextureSheetDelegate* Delegate = nullptr;
    QLineEdit* Filter = nullptr;
    QComboBox* Sort = nullptr;
    QListView* View = nullptr;
    QLabel* Line = nullptr;
};
