/*
 * Builds the settings popup as a tree of nodes and hands its controls to a SettingsManager on the
 * same root. SettingRow makes the well for one setting; AddSlider, AddSwitch and AddValueLabel
 * then hang a control in it and return the component for the manager's matching field. Music and
 * sound pair the slider with a switch, aiming speed and vibration pair it with a figure that
 * starts out empty.
 */
#include "scenes/panels/SettingsPanel.h"

#include <fmt/core.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scenes/Widgets.h"
#include "shell/menus/SettingsManager.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

constexpr Vec2 RowSize{780, 204};
// Leaves a gap of 18 between rows that are 204 high.
constexpr float RowPitch = 222;
constexpr float FirstRowY = 378;
// The title, the figure and, 4 higher, the switch stand this far above a row's middle; the slider
// lies as far below it.
constexpr float HeadingY = 46;

/// A well with an icon and a title; the row's slider goes under the title.
Node& SettingRow(Node& card, int index, const std::string& title, std::string_view glyph, std::string_view disc) {
    // Rows run downwards: row 0 stands at 378, row 3 at 378 - 3 * 222 = -288.
    Node& row = Well(card, title, {{0, FirstRowY - RowPitch * static_cast<float>(index)}, RowSize});
    Node& icon = Picture(row, "Icon", fmt::format("UI/round_{}", disc), {{92, 0}, {124, 124}, Anchor::Left}).GetNode();
    Picture(icon, "Glyph", fmt::format("Glyphs/{}", glyph), {{0, 5}, {76, 76}});
    Text(row, "Title", title, Ink(ReadingSize, TextAlign::Left), {{-2, HeadingY}, {420, 76}});
    return row;
}

Slider& AddSlider(Node& row) {
    constexpr float Thickness = 44;
    constexpr float KnobInset = 30;
    // Unseen, and much higher than the track, so that a thumb finds it.
    auto& reach = Box(row, row.Name() + " Slider", {{72, -46}, {580, 96}}).Add<Image>();
    reach.color = Colors::Clear;
    Node& node = reach.GetNode();
    const float width = RectOf(node).Width();
    Picture(node, "Track", "UI/slider_track", {.size = {width, Thickness}});

    // The knob's travel stops 30 short of the track at both ends: 580 - 2 * 30 = 520.
    Node& travel = Box(node, "Travel", {.size = {width - 2 * KnobInset, Thickness}});
    auto& slider = node.Add<Slider>();
    // The fill sticks out of the knob's travel at both ends: to the track's end, and under the knob.
    slider.fill = Picture(travel, "Fill", "UI/slider_fill", {.size = {2 * KnobInset, Thickness}}).GetRect();
    slider.knob = Picture(travel, "Knob", "UI/slider_knob").GetRect();
    return slider;
}

Toggle& AddSwitch(Node& row) {
    const Place look{.size = {146, 80}};
    constexpr Vec2 Reach{180, 96};
    Node& node = Box(row, row.Name() + " Switch", {{-102, HeadingY + 4}, Reach, Anchor::Right});
    auto& toggle = node.Add<Toggle>();
    toggle.onLook = Picture(node, "On", "UI/switch_on", look).GetNode();
    toggle.offLook = Picture(node, "Off", "UI/switch_off", look).GetNode();
    // Unseen, but it fills the whole 180 by 96 node, so the reach is larger than the 146 by 80
    // picture.
    node.Add<Image>().color = Colors::Clear;
    return toggle;
}

Label& AddValueLabel(Node& row) {
    Label& figure = Text(row, row.Name() + " Value", "", Ink(ReadingSize, TextAlign::Right),
                         {{-106, HeadingY}, {150, 76}, Anchor::Right});
    figure.color = Palette::Violet;
    return figure;
}

void BuildSettingsPanel(Node& root) {
    root.SetActive(false);
    Node& card = PopupCard(root, {.title = "Settings", .size = {940, 1280}, .shaded = true});
    auto& popup = root.Add<Popup>();
    popup.backgroundColor = Colors::Clear;
    // The tree outlives a close, so the references handed to the manager below stay good for the
    // next opening.
    popup.destroyOnClose = false;
    auto& settings = root.Add<SettingsManager>();

    Node& music = SettingRow(card, 0, "Music", "music", "violet");
    settings.bgmSlider = AddSlider(music);
    settings.bgmToggle = AddSwitch(music);

    Node& sound = SettingRow(card, 1, "Sound", "sound_on", "blue");
    settings.sfxSlider = AddSlider(sound);
    settings.sfxToggle = AddSwitch(sound);

    Node& aiming = SettingRow(card, 2, "Aiming Speed", "aim", "orange");
    settings.aimSensitivitySlider = AddSlider(aiming);
    settings.aimSensitivityValueText = AddValueLabel(aiming);

    Node& vibration = SettingRow(card, 3, "Vibration", "vibration", "red");
    settings.vibrationIntensitySlider = AddSlider(vibration);
    settings.vibrationIntensityValueText = AddValueLabel(vibration);

    // The last row ends at -288 - 102 = -390 and this button begins at -486 + 68 = -418, so a
    // fifth row would not fit between them.
    settings.saveButton = PillButton(card, "Save", {.at = {0, -486}, .size = {480, 136}});
    settings.closeButton = CloseButton(card);
}

} // namespace

Node& AddSettingsPanel(Node& canvas) {
    return canvas.AddChild("SettingsPanel", BuildSettingsPanel);
}

} // namespace Velloran::Fizzlark
