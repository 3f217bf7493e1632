#pragma once
// What the four tracing screens share: their display layers (outside the
// scene's view, so the scene effect moves none of them), the board, the
// characters' buttons with the progress behind their stars, the home button
// and the way back to the practice chooser.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image_button.h"
#include "tracing/chooser_grid.h"
#include "tracing/tracing_board.h"
#include "tracing/tracing_progress.h"

namespace pebbleward {

struct App;

class TracingHost : public engine::Scene {
protected:
    // The progress is read afresh at every visit.
    explicit TracingHost(App& app);

    // A new layer above the screen's earlier ones.
    std::shared_ptr<engine::Group> addLayer();
    // The board on two of the screen's layers; call once, in create().
    void makeBoard(std::shared_ptr<engine::Group> background, std::shared_ptr<engine::Group> content);

    std::shared_ptr<engine::ImageButton> addImageButton(engine::Group& layer, const std::string& id,
                                                        const std::string& image, float width, float height, float x,
                                                        float y);
    // The chooser button of character `cell.id` of `set`, wearing a gold
    // star once the character has been traced to its end.
    std::shared_ptr<engine::ImageButton> addCharacterButton(engine::Group& layer, const TracingSet& set,
                                                            const GridCell& cell, const std::string& image, float width,
                                                            float height);
    // Opens the board for character `id` of `set` over the chooser layer
    // that holds its button. Tracing it to its end remembers it and stars the button.
    void openBoard(const TracingSet& set, int id, const BoardConfig& config, const BoardCharacter& character,
                   const TracePath& path, const std::shared_ptr<engine::Group>& chooser);
    // The home button, which leads back to the practice chooser.
    void addHomeButton(engine::Group& layer, float width, float height, float x, float y, double slideMs);
    // The back key: an open board closes as its back button closes it;
    // otherwise the screen goes home.
    void back() override;
    // Empties every layer of the screen.
    void cleanLayers();

    void hide(engine::Phase) override;
    // The layers go with the screen, whichever way it was left.
    void destroy() override;

    App& app_;
    std::shared_ptr<TracingBoard> board_;
    TracingProgress progress_;

private:
    // What the home button does. An open board is closed first, so the
    // music comes back as it was before the board.
    void goHome();

    std::vector<std::shared_ptr<engine::Group>> layers_;
    double homeSlideMs_ = 0;
};

}  // namespace pebbleward
