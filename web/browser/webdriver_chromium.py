"""Headless Chromium driven through WebDriver: Debian's chromedriver, which
matches the installed browser, and Debian's selenium."""

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FLAGS = ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
         "--disable-background-networking", "--disable-component-update", "--window-size=1280,800")


def chromium(profile, phone=None):
    """A browser with its own profile folder; phone, if given, is the
    {"width", "height"} of a touch screen to emulate."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in (*FLAGS, f"--user-data-dir={profile}"):
        options.add_argument(flag)
    if phone:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {**phone, "pixelRatio": 1, "touch": True}})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
