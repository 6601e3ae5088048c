#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/AndroidBackButtonDelegate.h"
#include "app/InputBlock.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

namespace morvane {

class MenuBottomLayer;

class GameLabel;

// The base of every dialog and full-screen modal screen: a layer that takes every touch reaching
// it, holds its content in a content layer (inside a content root) that the intro and the outro
// move, optionally draws a frame, shows a modal menu with an exit button, tells a delegate of each
// stage and always consumes the back key.
//
// Life: initWithType (from the subclass's init) → addAsModal (intro; menu disabled) → shown (menu
// enabled, didAddAsModal done) → dismiss (input blocked through the navigation manager, outro) →
// common dismissal (blurs released, input unblocked, hooks told, removed from its parent). The input
// block of a dismissal is lifted even when the modal leaves the tree before its outro ends.
class ModalLayer : public engine::Layer, public AndroidBackButtonDelegate {
public:
    // Frame drawn around the content.
    enum Type : int { BARE = 0, CORNER_FRAME = 1, POPUP_FRAME = 2 };
    enum IntroType : int { SLIDE_FROM_LEFT = 0, SLIDE_FROM_RIGHT = 1, GROW = 2 };
    enum DismissType : int { SLASH_AND_BREAK = 0, SLIDE_TO_LEFT = 1, SLIDE_TO_RIGHT = 2, SHRINK = 3 };
    // The title banner's colour; NO_TITLE removes the title.
    enum TitleType : int { NO_TITLE = 0, BLUE = 1, GREEN = 2, PINK = 3, TITLE_RED = 4, YELLOW = 5 };

    // Told of each stage of a modal's life; not owned by the modal.
    class Delegate {
    public:
        virtual void willAddAsModal(ModalLayer* modal) = 0;
        virtual void didAddAsModal(ModalLayer* modal) = 0;
        virtual void willDismiss(ModalLayer* modal) = 0;
        virtual void didDismiss(ModalLayer* modal, bool flag) = 0;

    protected:
        ~Delegate() = default;
    };

    static constexpr int MODAL_MENU_TAG = 0;
    static constexpr int MODAL_MENU_Z_ORDER = 1;
    static constexpr int EXIT_BUTTON_TAG = 1;
    static constexpr const char* EXIT_BUTTON_FRAME = "modal_exit_button.png";
    static constexpr const char* EXIT_BUTTON_SFX = "sfx_button_cancel.ogg";
    static constexpr float BLUR_SCALE = 0.125f;
    static constexpr float ELASTIC_PERIOD = 0.6f;
    static constexpr float SLIDE_OUT_SECONDS = 0.3f;
    static constexpr float SHRINK_SECONDS = 0.5f;
    static constexpr float BREAK_SECONDS = 0.7f;
    static constexpr const char* BLUR_H_PROGRAM = "shader_low_blur_h";
    static constexpr const char* BLUR_V_PROGRAM = "shader_low_blur_v";

    ~ModalLayer() override;

    using engine::Layer::addChild;
    // While the content is being forwarded (always, after initWithType) children go to the content layer.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    // Leaving the tree without the common dismissal (a scene switch) lifts the input block and the
    // blurs this modal put on others.
    void cleanup() override;
    // Draws the content, blurred while a blur is asked for, and a child modal last and sharp.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags) override;

    virtual void setDelegate(Delegate* delegate) { _delegate = delegate; }
    virtual void setIntroType(IntroType type) { _introType = type; }
    virtual void setDismissType(DismissType type) { _dismissType = type; }
    virtual void enableIntroAnimation(bool enabled) { _introAnimationEnabled = enabled; }
    virtual void enableDismissAnimation(bool enabled) { _dismissAnimationEnabled = enabled; }
    // Before the modal is added, and once it is in place (after the intro, or at once without one).
    virtual void willAddAsModal() = 0;
    virtual void didAddAsModal() = 0;
    // The seconds the dismissal waits before its outro (or the common dismissal).
    virtual float willDismiss() = 0;
    // With the flag given to dismiss, just before the modal is removed.
    virtual void didDismiss(bool flag) = 0;
    // False when the layer cannot be made.
    virtual bool initWithType(Type type);
    // Adds the modal above everything in `parent` and plays the intro.
    virtual void addAsModal(engine::Node* parent);
    // Closes the modal once; later calls are ignored whatever their flag.
    virtual void dismiss(bool flag);
    virtual void addBlur() { ++_blurCount; }
    virtual void removeBlur() { --_blurCount; }
    // Runs the back callback while the modal menu exists and is enabled; consumes the key in every case.
    bool didTapAndroidBackButton() override;

    // The last step of a dismissal.
    void commonDismiss(bool flag);
    // Creates the modal menu (with the exit button when asked) fading in over `fadeTime`, or fades
    // the existing one out and removes it.
    void enableModalMenu(bool enable, bool withExitButton, float fadeTime);
    // The content layer's child of tag 0 when it is a menu.
    engine::Menu* getModalLayerMenu() const;
    // Blurs `other` (normally the modal beneath) until this modal is dismissed.
    void addModalBlurable(ModalLayer* other);
    // Blurs the menu's backdrop the same way.
    void setMenuBottomLayerBlurred(MenuBottomLayer* backdrop);
    // Shows, changes or removes the title banner; a shown title only changes its text.
    void setTitle(const std::string& text, TitleType type, bool animated);
    // Removes every child but the content root, and every content child but the modal menu; child
    // modals among them are unlinked first.
    void removeAllChildrenExceptModals();

    // Touches that reach the modal: every one is taken, so nothing beneath sees it.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch*, engine::Event*) {}
    virtual void touchEnded(engine::Touch*, engine::Event*) {}
    virtual void touchCancelled(engine::Touch*, engine::Event*) {}

    void setIntroDuration(float seconds) { _introDuration = seconds; }
    float getIntroDuration() const { return _introDuration; }
    void setBackCallback(std::function<void()> callback) { _backCallback = std::move(callback); }
    const std::function<void()>& getBackCallback() const { return _backCallback; }
    Delegate* getDelegate() const { return _delegate; }
    Type getFrameType() const { return _frameType; }
    IntroType getIntroType() const { return _introType; }
    DismissType getDismissType() const { return _dismissType; }
    bool isIntroAnimationEnabled() const { return _introAnimationEnabled; }
    bool isDismissAnimationEnabled() const { return _dismissAnimationEnabled; }
    bool isDismissing() const { return _dismissing; }
    int getBlurCount() const { return _blurCount; }
    engine::Layer* getContentRoot() const { return _contentRoot; }
    engine::Layer* getContentLayer() const { return _contentLayer; }
    // What the title and the exit button are placed against: the frame sprite, or the modal itself.
    engine::Node* getFrameNode() const { return _frameNode; }
    ModalLayer* getParentModal() const { return _parentModal; }
    ModalLayer* getChildModal() const { return _childModal; }
    // The modals this one blurs until it is dismissed.
    const engine::RefVector<ModalLayer*>& getBlurredModals() const { return _blurredModals; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener.get(); }
    engine::RenderTexture* getBlurPassTexture() const { return _blurPassTexture.get(); }
    engine::RenderTexture* getBlurOutputTexture() const { return _blurOutputTexture.get(); }
    GameLabel* getTitleLabel() const { return _titleLabel; }
    engine::Sprite* getTitleBanner() const { return _titleBanner; }

protected:
    ModalLayer() = default;

private:
    // Adds directly to the modal, past the content layer.
    void addChildDirectly(engine::Node* child, int localZOrder);
    void addFrame(Type type);
    void setModalMenuEnabled(bool enabled);
    void playIntro();
    void finishIntro();
    void runOutro(bool flag);
    void runSlashAndBreak(bool flag);
    void breakFrame();
    void addTitleBanner(TitleType type, bool animated);
    void addTitleLabel(const std::string& text, TitleType type, bool animated);
    void releaseBlurs();
    void drawBlurred(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags);

    Delegate* _delegate = nullptr;
    int _blurCount = 0;
    IntroType _introType = SLIDE_FROM_LEFT;
    DismissType _dismissType = SLASH_AND_BREAK;
    engine::Node* _frameNode = nullptr;
    GameLabel* _titleLabel = nullptr;
    engine::Sprite* _titleBanner = nullptr;
    std::vector<engine::Sprite*> _frameCorners;
    bool _introAnimationEnabled = true;
    bool _dismissAnimationEnabled = true;
    engine::RefPtr<engine::RenderTexture> _blurPassTexture;
    engine::RefPtr<engine::RenderTexture> _blurOutputTexture;
    Type _frameType = BARE;
    float _introDuration = 0.0f;
    engine::Layer* _contentRoot = nullptr;
    engine::Layer* _contentLayer = nullptr;
    bool _forwardsChildren = false;
    ModalLayer* _parentModal = nullptr;
    ModalLayer* _childModal = nullptr;
    bool _dismissing = false;
    // Held from dismiss to the common dismissal.
    InputBlock _inputBlock;
    engine::RefVector<ModalLayer*> _blurredModals;
    std::vector<engine::WeakRef<MenuBottomLayer>> _blurredBackdrops;
    std::function<void()> _backCallback;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};

}  // namespace morvane
