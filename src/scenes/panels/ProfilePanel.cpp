/*
 * Builds the profile popup, and the small framed avatar that other screens show. The popup's
 * `ProfileManager` receives the name field, the labels for its figures and the sprites to choose
 * from, and the avatar buttons call back into it with their index. That index ties everything
 * together: it picks the art file, the sprite in the list, the button in the grid and its mark, so
 * their orders must agree.
 */
#include "scenes/panels/ProfilePanel.h"

#include <fmt/core.h>

#include "engine/ui/TextField.h"
#include "progress/profile/ProfileManager.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

// Sets the length of the sprite list and the number of buttons. Raising it needs art under the
// next numbers, from `avatar_8` on, and room on the card for another row.
constexpr int AvatarCount = 8;

std::string AvatarArt(int index) {
    return fmt::format("Avatars/avatar_{}", index);
}

std::vector<SpritePtr> AvatarSprites() {
    std::vector<SpritePtr> sprites;
    sprites.reserve(AvatarCount);
    for (int index = 0; index < AvatarCount; ++index) sprites.push_back(Art(AvatarArt(index)));
    return sprites;
}

// Avatar 0 stands in until the component that is given the image sets another sprite. The frame is
// a child of the same size, so it moves with the picture and is drawn over it.
Image& FramedAvatar(Node& parent, std::string name, const Place& place) {
    Image& avatar = Picture(parent, std::move(name), AvatarArt(0), place);
    Picture(avatar.GetNode(), "Frame", "UI/avatar_frame", {.size = place.size});
    return avatar;
}

TextField& AddNameField(Node& card) {
    Node& well = Well(card, "Name Field", {{134, 411}, {510, 108}});
    // The text field is added to the well's own node, so the well's image has to take the presses.
    well.Get<Image>()->takesHits = true;
    Picture(well, "Pencil", "Glyphs/pencil", {{-52, 0}, {52, 52}, Anchor::Right}).color = Palette::SoftPlum;
    return well.Add<TextField>(Text(well, "Name", "", Ink(ReadingSize, TextAlign::Left), {{-28, 0}, {394, 80}}));
}

/// The icon beside the caption, and the figure under both, across the well: seven digits of coins fit at a size that
/// reads.
Label& AddFigure(Node& card, const std::string& caption, std::string_view icon, Vec2 at) {
    constexpr Vec2 Size{380, 150};
    constexpr float Margin = 20;
    constexpr float IconSide = 60;
    constexpr float UpperY = 34;
    Node& well = Well(card, caption, {at, Size});
    Picture(well, "Icon", icon, {{Margin + IconSide / 2, UpperY}, Vec2{IconSide}, Anchor::Left});
    // The caption starts at 20 + 60 + 12 = 92, just past the icon, and ends `FigureRoom` short of
    // the well's right edge. Positions are centres, hence the halved sums.
    constexpr float CaptionFrom = Margin + IconSide + 12;
    constexpr float End = Size.x - FigureRoom;
    Text(well, "Caption", caption, Ink(ReadingSize, TextAlign::Left),
         {{(CaptionFrom + End) / 2, UpperY}, {End - CaptionFrom, 66}, Anchor::Left})
        .color = Palette::SoftPlum;
    return Text(well, "Value", "0", Ink(62, TextAlign::Left),
                {{(Margin + End) / 2, -32}, {End - Margin, 74}, Anchor::Left});
}

/// A frame and a tick.
Node& AddMark(Node& avatar) {
    Node& mark = Picture(avatar, "Chosen", "UI/avatar_frame", {.size = {184, 184}}).GetNode();
    Node& disc = Picture(mark, "Disc", "UI/round_green", {{62, -60}, {68, 68}}).GetNode();
    Picture(disc, "Tick", "Glyphs/check", {{0, 3}, {44, 44}});
    // Hidden until its avatar is the chosen one.
    mark.SetActive(false);
    return mark;
}

void AddAvatarChoice(Node& card, ProfileManager& profile) {
    constexpr int Columns = 4;
    constexpr Vec2 First{-294, -329};
    constexpr Vec2 Pitch{196, -192};
    Text(card, "Avatars Caption", "Choose your avatar", Ink(ReadingSize), {{0, -169}, {760, 76}});
    auto& marker = card.Add<AvatarMarker>();
    for (int index = 0; index < AvatarCount; ++index) {
        // The remainder gives the column and the quotient the row. Index 5 is column 1, row 1,
        // which lands at (-98, -521).
        const Vec2 at = First + Pitch * Vec2(Int2{index % Columns, index / Columns});
        Image& avatar = Picture(card, fmt::format("Avatar {}", index), AvatarArt(index), {at, {172, 172}});
        // The index is captured by value, since the loop variable is gone by the time the button
        // is pressed.
        MakeButton(avatar).Bind(profile, [&profile, index] { profile.SelectAvatar(index); });
        marker.marks.emplace_back(AddMark(avatar.GetNode()));
    }
}

void BuildProfilePanel(Node& root) {
    root.SetActive(false);
    // The rim is thicker at the foot, and the avatars keep as far from it as from the sides.
    Node& card = PopupCard(root, {.title = "Profile", .size = {940, 1410}});
    auto& popup = root.Add<Popup>();
    popup.backgroundColor = Palette::Shade;
    // Closing hides the panel and keeps it, so a button holding a reference to it can show it
    // again.
    popup.destroyOnClose = false;
    WithClickSound(CloseButton(card)).Bind(popup, &Popup::Close);

    auto& profile = root.Add<ProfileManager>();
    profile.avatarSprites = AvatarSprites();
    profile.mainAvatarImage = FramedAvatar(card, "Avatar", {{-270, 401}, {240, 240}});
    profile.usernameInput = AddNameField(card);
    // Across the card, so that years' worth of days still fit on one line.
    profile.memberSinceText = Text(card, "Member Since", "", Ink(ReadingSize), {{0, 233}, {780, 76}});
    profile.memberSinceText->color = Palette::SoftPlum;

    profile.coinsText = AddFigure(card, "Coins", "Icons/coin", {-199, 111});
    profile.livesText = AddFigure(card, "Lives", "Icons/heart", {199, 111});
    profile.winsText = AddFigure(card, "Wins", "Icons/trophy", {-199, -55});
    profile.lossesText = AddFigure(card, "Losses", "Icons/broken_heart", {199, -55});
    AddAvatarChoice(card, profile);
}

} // namespace

Node& AddProfilePanel(Node& canvas) {
    return canvas.AddChild("ProfilePanel", BuildProfilePanel);
}

// Gets its own sprite list and updater, so it works on screens that have no profile panel.
Image& PlayerAvatar(Node& parent, std::string name, const Place& place) {
    Image& avatar = FramedAvatar(parent, std::move(name), place);
    auto& updater = avatar.GetNode().Add<ProfileButtonUpdater>();
    updater.buttonAvatarImage = avatar;
    updater.avatarSprites = AvatarSprites();
    return avatar;
}

Button& ProfileButton(Node& parent, Node& panel, const Place& place) {
    return Shows(MakeButton(PlayerAvatar(parent, "Profile Button", place)), panel);
}

} // namespace Velloran::Fizzlark
