#pragma once

#include <string>

namespace game {

// Opens the game's store links. They are fixed addresses of our own, set from content, and
// open only while the parental gate is reporting a right answer: any other call is refused.
class NativeAppStore {
  public:
    // The maker's page of other games.
    static inline std::string androidMoreGamesLink;
    // The store's details page, to which the application's identifier is appended.
    static inline std::string appStoreDetailsLink;

    // Held by the gate while it notifies its success listeners.
    class Grant {
      public:
        Grant(const Grant&) = delete;
        Grant& operator=(const Grant&) = delete;
        ~Grant();

      private:
        friend class AgeGatePopUp;
        Grant();
    };

    // Whether the link was handed to the platform.
    static bool OpenMoreGames();
    static bool OpenAppInStore();
    static bool granted();

  private:
    static bool Open(const std::string& link, const char* what);
};

}  // namespace game
