#include "engine/native/AndroidSystemClasses.h"

#include <cstdlib>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/JavaObjectState.h"

namespace engine {
namespace {

constexpr char kIntent[] = "android.content.Intent";
constexpr char kUri[] = "android.net.Uri";
constexpr char kActivity[] = "android.app.Activity";
constexpr char kLocale[] = "java.util.Locale";
constexpr char kActionChooser[] = "android.intent.action.CHOOSER";
constexpr char kExtraIntent[] = "android.intent.extra.INTENT";
constexpr char kExtraTitle[] = "android.intent.extra.TITLE";

JavaValue Self(JavaObjectState& self) { return JavaObjectRef(self.shared_from_this()); }

JavaValue Field(const JavaObjectState& self, const std::string& name) {
  auto it = self.fields.find(name);
  return it == self.fields.end() ? JavaValue{} : it->second;
}

std::string ExtraKey(const std::string& name) { return "extra:" + name; }

void InstallIntent() {
  AndroidJavaRuntime::Simulate(kIntent)
      .StaticField("ACTION_VIEW", std::string("android.intent.action.VIEW"))
      .StaticField("ACTION_SEND", std::string("android.intent.action.SEND"))
      .StaticField("ACTION_CHOOSER", std::string(kActionChooser))
      .StaticField("EXTRA_EMAIL", std::string("android.intent.extra.EMAIL"))
      .StaticField("EXTRA_CC", std::string("android.intent.extra.CC"))
      .StaticField("EXTRA_SUBJECT", std::string("android.intent.extra.SUBJECT"))
      .StaticField("EXTRA_TEXT", std::string("android.intent.extra.TEXT"))
      .StaticField("EXTRA_INTENT", std::string(kExtraIntent))
      .StaticField("EXTRA_TITLE", std::string(kExtraTitle))
      // Intent(), Intent(action), Intent(action, uri)
      .Constructor([](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
        if (args.size() >= 1) self.fields["action"] = JavaArg<std::string>(args, 0);
        if (args.size() >= 2) self.fields["data"] = JavaArg<AndroidJavaObject>(args, 1).ref();
        return {};
      })
      .Method("setAction",
              [](JavaObjectState& self, const JavaArgs& args) {
                self.fields["action"] = JavaArg<std::string>(args, 0);
                return Self(self);
              })
      .Method("setData",
              [](JavaObjectState& self, const JavaArgs& args) {
                self.fields["data"] = JavaArg<AndroidJavaObject>(args, 0).ref();
                return Self(self);
              })
      .Method("setType",
              [](JavaObjectState& self, const JavaArgs& args) {
                self.fields["type"] = JavaArg<std::string>(args, 0);
                return Self(self);
              })
      .Method("putExtra",
              [](JavaObjectState& self, const JavaArgs& args) {
                self.fields[ExtraKey(JavaArg<std::string>(args, 0))] = JavaArg<JavaValue>(args, 1);
                return Self(self);
              })
      .Method("getAction", [](JavaObjectState& self, const JavaArgs&) { return Field(self, "action"); })
      .Method("getType", [](JavaObjectState& self, const JavaArgs&) { return Field(self, "type"); })
      .Method("getData", [](JavaObjectState& self, const JavaArgs&) { return Field(self, "data"); })
      .Method("getStringExtra",
              [](JavaObjectState& self, const JavaArgs& args) {
                return JavaValue(FromJava<std::string>(Field(self, ExtraKey(JavaArg<std::string>(args, 0)))));
              })
      .Method("getStringArrayExtra",
              [](JavaObjectState& self, const JavaArgs& args) {
                return JavaValue(FromJava<JavaStringArray>(Field(self, ExtraKey(JavaArg<std::string>(args, 0)))));
              })
      .Method("getParcelableExtra",
              [](JavaObjectState& self, const JavaArgs& args) {
                return Field(self, ExtraKey(JavaArg<std::string>(args, 0)));
              })
      .StaticMethod("createChooser", [](const JavaArgs& args) -> JavaValue {
        // Made directly: the record keeps what the caller did, not Java's insides.
        auto chooser = std::make_shared<JavaObjectState>();
        chooser->className = kIntent;
        chooser->fields["action"] = std::string(kActionChooser);
        chooser->fields[ExtraKey(kExtraIntent)] = JavaArg<AndroidJavaObject>(args, 0).ref();
        chooser->fields[ExtraKey(kExtraTitle)] = JavaArg<std::string>(args, 1);
        return chooser;
      });
}

void InstallUri() {
  AndroidJavaRuntime::Simulate(kUri)
      .StaticMethod("parse",
                    [](const JavaArgs& args) -> JavaValue {
                      auto uri = std::make_shared<JavaObjectState>();
                      uri->className = kUri;
                      uri->fields["uriString"] = JavaArg<std::string>(args, 0);
                      return uri;
                    })
      .Method("toString", [](JavaObjectState& self, const JavaArgs&) { return Field(self, "uriString"); });
}

void InstallActivity() {
  // Starting an activity only leaves its call in the record: nothing runs
  // behind it on this machine.
  AndroidJavaRuntime::Simulate(kActivity).Method(
      "startActivity", [](JavaObjectState&, const JavaArgs& args) -> JavaValue {
        if (JavaArg<AndroidJavaObject>(args, 0).IsNull()) {
          throw AndroidJavaException("java.lang.NullPointerException: startActivity with a null intent");
        }
        return {};
      });
  auto activity = std::make_shared<JavaObjectState>();
  activity->className = kActivity;
  AndroidJavaRuntime::Simulate(kAndroidPlayerClass).StaticField("currentActivity", JavaObjectRef(activity));
}

void InstallLocale() {
  AndroidJavaRuntime::Simulate(kLocale)
      .StaticMethod("getDefault",
                    [](const JavaArgs&) -> JavaValue {
                      auto locale = std::make_shared<JavaObjectState>();
                      locale->className = kLocale;
                      locale->fields["language"] = SimulatedLanguageCode();
                      locale->fields["country"] = SimulatedCountryCode();
                      return locale;
                    })
      .Method("getLanguage", [](JavaObjectState& self, const JavaArgs&) { return Field(self, "language"); })
      .Method("getCountry", [](JavaObjectState& self, const JavaArgs&) { return Field(self, "country"); });
}

}  // namespace

void InstallAndroidSystemClasses() {
  InstallIntent();
  InstallUri();
  InstallActivity();
  InstallLocale();
}

std::string SimulatedLanguageCode() {
  static const std::unordered_map<std::string, std::string> codes = {{"Arabic", "ar"},
                                                                     {"Chinese", "zh"},
                                                                     {"ChineseSimplified", "zh"},
                                                                     {"ChineseTraditional", "zh"},
                                                                     {"Dutch", "nl"},
                                                                     {"English", "en"},
                                                                     {"French", "fr"},
                                                                     {"German", "de"},
                                                                     {"Indonesian", "in"},
                                                                     {"Italian", "it"},
                                                                     {"Japanese", "ja"},
                                                                     {"Korean", "ko"},
                                                                     {"Polish", "pl"},
                                                                     {"Portuguese", "pt"},
                                                                     {"Russian", "ru"},
                                                                     {"Spanish", "es"},
                                                                     {"Thai", "th"},
                                                                     {"Turkish", "tr"},
                                                                     {"Vietnamese", "vi"}};
  auto it = codes.find(Application::systemLanguage());
  return it == codes.end() ? "en" : it->second;
}

std::string SimulatedCountryCode() {
  // "pt_BR.UTF-8" -> "BR"; "C" and "POSIX" carry no country.
  const char* lang = std::getenv("LANG");
  std::string text = lang ? lang : "";
  auto underscore = text.find('_');
  if (underscore == std::string::npos || text.size() < underscore + 3) return "US";
  return text.substr(underscore + 1, 2);
}

}  // namespace engine
