#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"

namespace Velloran {
class Image;
class Label;
class TextField;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// The profile screen. It reads everything afresh each time it is shown, and follows nothing while it is open.
class ProfileManager : public Component {
public:
    static constexpr std::string_view UsernameKey = "Secure_Player_Username";
    static constexpr std::string_view AvatarKey = "Secure_Player_AvatarIndex";
    /// The local clock's ticks when the profile was first shown.
    static constexpr std::string_view FirstLaunchKey = "Secure_FirstLaunchTime";
    static constexpr std::string_view WinsKey = "Secure_Player_Wins";
    static constexpr std::string_view LossesKey = "Secure_Player_Losses";
    /// Experience, and the player's level that follows from it. Only the win panel shows them.
    static constexpr std::string_view ZpKey = "Secure_Player_ZP";
    static constexpr std::string_view LevelKey = "Secure_Player_Level";

    static inline Event<int> OnAvatarChanged;

    Ref<Label> coinsText;
    Ref<Label> livesText;
    Ref<Label> winsText;
    Ref<Label> lossesText;
    Ref<Label> memberSinceText;
    Ref<TextField> usernameInput;
    Ref<Image> mainAvatarImage;
    std::vector<SpritePtr> avatarSprites;

    void LoadProfileData();
    void SaveUsername(const std::string& newName);
    void SelectAvatar(int index);
    void UpdateAvatarImage(int index);

private:
    void OnEnable() override { LoadProfileData(); }
};

/// Is told the chosen avatar when it is enabled, and every new choice while it stays so.
class AvatarFollower : public Component {
public:
    virtual void UpdateAvatar(int index) = 0;

private:
    void OnEnable() override;
    void OnDisable() override { ProfileManager::OnAvatarChanged.Detach(*this); }
};

/// Keeps the chosen avatar on the button that opens the profile.
class ProfileButtonUpdater : public AvatarFollower {
public:
    Ref<Image> buttonAvatarImage;
    std::vector<SpritePtr> avatarSprites;

    void UpdateAvatar(int index) override;
};

/// Marks the chosen one among the avatars on offer.
class AvatarMarker : public AvatarFollower {
public:
    /// One for each avatar; only the chosen one's is shown.
    std::vector<Ref<Node>> marks;

    void UpdateAvatar(int index) override;
};

} // namespace Velloran::Fizzlark
